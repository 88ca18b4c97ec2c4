/*
 * Tells whether another process holds a record lock on a file that would block a write lock,
 * asking with F_GETLK.
 */
#include <fcntl.h>
#include <unistd.h>

#include "platform/shell/file_in_use.h"

namespace platform {

bool isHeldByAnotherProgram(const std::filesystem::path& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened counts as not held.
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
  // A length of zero covers the whole file from its start.
  probe.l_len = 0;
  return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace platform
