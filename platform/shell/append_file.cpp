#include "platform/shell/append_file.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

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

void AppendFile::AppendLine(std::string_view path, std::string_view line) {
  if (AppendIfOpen(path, line)) return;
  open(path);
  write(path, line);
}

bool AppendFile::AppendIfOpen(std::string_view path, std::string_view line) {
  if (fd_ < 0 || path != path_) return false;
  if (!unchanged()) {
    close();
    return false;
  }
  write(path, line);
  return true;
}

void AppendFile::write(std::string_view path, std::string_view line) {
  try {
    FileSystem::WriteLine(fd_, path, line);
  } catch (...) {
    fd_ = -1;  // a failed write has closed it
    path_.clear();
    throw;
  }
}

void AppendFile::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

// Open for Append with all its checks; the folder is looked at first, so a change made
// while the file is being opened shows at the next line.
void AppendFile::open(std::string_view path) {
  close();
  const auto folder = files_.hostPath(path).parent_path();
  struct stat folderInfo {};
  const bool folderSeen = ::stat(folder.c_str(), &folderInfo) == 0;
  const int fd = files_.OpenForAppend(path);
  struct stat fileInfo {};
  const bool fileSeen = ::fstat(fd, &fileInfo) == 0;
  fd_ = fd;
  path_ = path;
  folder_ = folder;
  folderStamp_ = {folderInfo.st_dev, folderInfo.st_ino, folderInfo.st_mtim, folderInfo.st_ctim};
  fileStamp_ = {fileInfo.st_mode, fileInfo.st_uid, fileInfo.st_gid};
  trusted_ = folderSeen && fileSeen && settled(folderInfo);
}

bool AppendFile::unchanged() {
  if (!trusted_) return false;
  struct stat folder {};
  if (::stat(folder_.c_str(), &folder) != 0 || folder.st_dev != folderStamp_.device ||
      folder.st_ino != folderStamp_.inode || !(folder.st_mtim == folderStamp_.modified) ||
      !(folder.st_ctim == folderStamp_.changed)) {
    return false;
  }
  struct stat file {};
  return ::fstat(fd_, &file) == 0 && file.st_nlink > 0 && file.st_mode == fileStamp_.mode &&
         file.st_uid == fileStamp_.owner && file.st_gid == fileStamp_.group;
}

}  // namespace platform
