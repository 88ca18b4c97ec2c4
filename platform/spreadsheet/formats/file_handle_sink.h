#pragma once
// Writes a file's bytes where they belong as soon as they are handed on, and asks the system
// to start taking each piece to disk at once where it can: the flush at the end then waits only
// for the last pieces, not for the whole file.

#include <cstdint>
#include <span>
#include <system_error>

#include "platform/spreadsheet/formats/file_bytes_sink.h"
#include "platform/spreadsheet/formats/file_handle.h"

namespace spreadsheet {

class FileHandleSink final : public FileBytesSink {
 public:
  // Writes to `file`, which stays the caller's.
  explicit FileHandleSink(FileHandle& file) : file_(file) {}

  // After a failed write the rest is passed over: the file is being given up.
  void write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
  void settle() override {}
  // Flushes the file to disk. Returns the first write or flush failure, or no error.
  std::error_code finish();

 private:
  FileHandle& file_;
  std::error_code error_;
};

}  // namespace spreadsheet
