#include "platform/spreadsheet/formats/file_descriptor_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace spreadsheet {

void FileDescriptorSink::write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (error_ == 0 && written < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + written, bytes.size() - written,
                               static_cast<off_t>(offset + written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n == 0) error_ = EIO;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  // The disk may take the bytes now; the flush then only waits for the last of them.
  if (written > 0) {
    ::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(written),
                      SYNC_FILE_RANGE_WRITE);
  }
}

int FileDescriptorSink::finish() {
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
  return error_;
}

}  // namespace spreadsheet
