#pragma once
// Where a writer that builds a file in memory hands on the parts it has finished, so that
// they go to disk while the rest is still being made.

#include <cstdint>
#include <span>

namespace spreadsheet {

class FileBytesSink {
 public:
  virtual ~FileBytesSink() = default;
  // `bytes` belong at `offset` in the file. The caller leaves that memory as it is until
  // settle() returns; a later write may cover bytes already written.
  virtual void write(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
  // Returns once every write handed on so far is done.
  virtual void settle() = 0;
};

}  // namespace spreadsheet
