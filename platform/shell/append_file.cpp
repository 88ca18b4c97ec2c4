#include "platform/shell/append_file.h"

#include <algorithm>
#include <chrono>

#include "platform/shell/host_files.h"

namespace platform {
namespace {

// Whether the folder's last change lies far enough back that a change made now gets
// another time stamp (and not ahead: a clock that disagrees is not trusted either).
bool settled(const host_files::FolderStamp& folder) {
  using namespace std::chrono_literals;
  const std::chrono::nanoseconds settleTime = folder.fineGrained ? 100ms : 3s;
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const auto last = std::chrono::nanoseconds(std::max(folder.modified, folder.changed));
  return now - last >= settleTime;
}

}  // namespace

// The folder is looked at before the open, so a change made while the file is being opened
// shows at the next line.
void AppendFile::AppendLine(std::string_view path, std::string_view line) {
  if (AppendIfUnchanged(path, line)) return;
  trusted_ = false;
  const auto host = files_.hostPath(path);
  const auto folder = host_files::folderStamp(host.parent_path());
  const int fd = files_.OpenForAppend(path);
  FileSystem::WriteLine(fd, path, line);
  FileSystem::CloseWritten(fd, path);
  path_ = path;
  host_ = host;
  folder_ = host.parent_path();
  folderStamp_ = folder.value_or(host_files::FolderStamp{});
  trusted_ = folder && settled(*folder);
}

bool AppendFile::AppendIfUnchanged(std::string_view path, std::string_view line) {
  if (!trusted_ || path != path_ || !folderUnchanged()) return false;
  const int fd = host_files::openExistingForAppend(host_);
  if (fd < 0) return false;
  FileSystem::WriteLine(fd, path, line);
  FileSystem::CloseWritten(fd, path);
  return true;
}

bool AppendFile::folderUnchanged() const {
  return host_files::folderStamp(folder_) == folderStamp_;
}

}  // namespace platform
