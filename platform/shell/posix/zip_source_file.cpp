/*
 * Opens a file read-only for an archive, records its time, mode, owner write bit and size, and
 * reads it in blocks; each failure leaves a readable text in cause_.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/system_error_text.h"
#include "platform/shell/zip_source_file.h"

namespace platform {

ZipSourceFile::ZipSourceFile(const std::filesystem::path& host) {
  // O_NOFOLLOW makes open fail when the path's last part is a symbolic link, and O_CLOEXEC keeps
  // the descriptor out of started programs.
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    cause_ = systemErrorCause(errno);
    return;
  }
  // Stored before fstat, so the destructor closes it even when fstat fails and opened_ stays
  // unset.
  handle_ = fd;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    cause_ = systemErrorCause(errno);
    return;
  }
  modified = status.st_mtime;
  // The low 16 bits keep both the file type and the permission bits.
  unixMode = static_cast<std::uint32_t>(status.st_mode & 0xFFFF);
  readOnly = (status.st_mode & S_IWUSR) == 0;
  size = static_cast<std::uint64_t>(status.st_size);
  opened_ = true;
}

ZipSourceFile::~ZipSourceFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

long ZipSourceFile::read(char* buffer, std::size_t bytes) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, bytes);
    // A read cut short by a signal is retried; an error returns -1 with cause_ set, and end of
    // file returns 0.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) cause_ = systemErrorCause(errno);
    return static_cast<long>(got);
  }
}

}  // namespace platform
