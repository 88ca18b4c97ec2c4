#include "platform/shell/append_file.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/shell/file_in_use.h"

namespace platform {
namespace {

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::chrono::nanoseconds sinceEpoch(const timespec& t) {
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Whether the folder's last change lies far enough back that a change made now gets
// another time stamp (and not ahead: a clock that disagrees is not trusted either).
bool settled(const struct stat& folder) {
  using namespace std::chrono_literals;
  const bool fineStamps = folder.st_mtim.tv_nsec != 0 && folder.st_ctim.tv_nsec != 0;
  const std::chrono::nanoseconds settleTime = fineStamps ? 100ms : 3s;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const auto last = std::max(sinceEpoch(folder.st_mtim), sinceEpoch(folder.st_ctim));
  return sinceEpoch(now) - last >= settleTime;
}

}  // namespace

// The folder is looked at before the open, so a change made while the file is being opened
// shows at the next line.
void AppendFile::AppendLine(std::string_view path, std::string_view line) {
  if (AppendIfUnchanged(path, line)) return;
  trusted_ = false;
  const auto host = files_.hostPath(path);
  struct stat folder {};
  const bool folderSeen = ::stat(host.parent_path().c_str(), &folder) == 0;
  const int fd = files_.OpenForAppend(path);
  FileSystem::WriteLine(fd, path, line);
  FileSystem::CloseWritten(fd, path);
  path_ = path;
  host_ = host;
  folder_ = host.parent_path();
  folderStamp_ = {folder.st_dev, folder.st_ino, folder.st_mtim, folder.st_ctim};
  trusted_ = folderSeen && settled(folder);
}

bool AppendFile::AppendIfUnchanged(std::string_view path, std::string_view line) {
  if (!trusted_ || path != path_ || !folderUnchanged()) return false;
  const int fd = ::open(host_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  if (isLockedByAnotherProcess(fd)) {
    ::close(fd);
    return false;
  }
  FileSystem::WriteLine(fd, path, line);
  FileSystem::CloseWritten(fd, path);
  return true;
}

bool AppendFile::folderUnchanged() const {
  struct stat folder {};
  return ::stat(folder_.c_str(), &folder) == 0 && folder.st_dev == folderStamp_.device &&
         folder.st_ino == folderStamp_.inode && folder.st_mtim == folderStamp_.modified &&
         folder.st_ctim == folderStamp_.changed;
}

}  // namespace platform
