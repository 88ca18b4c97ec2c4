#include "platform/shell/file_in_use.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"

namespace platform {

bool isLockFileName(std::string_view name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with('#'));
}

std::string lockedFileName(std::string_view lockName) {
  if (lockName.starts_with("~$")) return std::string(lockName.substr(2));
  return std::string(lockName.substr(7, lockName.size() - 8));  // ".~lock." NAME "#"
}

bool isFileInUse(const std::filesystem::path& hostPath) {
  std::error_code ec;
  const auto folder = hostPath.parent_path();
  const auto name = hostPath.filename().string();
  if (std::filesystem::exists(folder / (".~lock." + name + "#"), ec) ||
      std::filesystem::exists(folder / ("~$" + name), ec)) {
    return true;
  }
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = isLockedByAnotherProcess(fd);
  ::close(fd);
  return locked;
}

bool isLockedByAnotherProcess(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

std::string fileInUseDescription(const std::string& displayName) {
  return "文件正被另一个程序使用: " + displayName;
}

void failFileInUse(const std::string& displayName) {
  throw Error(error_number::kPermissionDenied, fileInUseDescription(displayName));
}

void throwIfFileInUse(const std::filesystem::path& hostPath, const std::string& displayName) {
  if (isFileInUse(hostPath)) failFileInUse(displayName);
}

}  // namespace platform
