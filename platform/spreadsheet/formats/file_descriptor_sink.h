#pragma once
// Writes a file's bytes where they belong as soon as they are handed on, and asks the kernel
// to start taking each piece to disk at once: the flush at the end then waits only for the
// last pieces, not for the whole file.

#include <cstdint>
#include <span>

#include "platform/spreadsheet/formats/file_bytes_sink.h"

namespace spreadsheet {

class FileDescriptorSink final : public FileBytesSink {
 public:
  // Writes to `fd`, which stays the caller's.
  explicit FileDescriptorSink(int fd) : fd_(fd) {}

  // After a failed write the rest is passed over: the file is being given up.
  void write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
  void settle() override {}
  // Flushes the file to disk. Returns 0, or the errno of the first write or flush that
  // failed.
  int finish();

 private:
  const int fd_;
  int error_ = 0;
};

}  // namespace spreadsheet
