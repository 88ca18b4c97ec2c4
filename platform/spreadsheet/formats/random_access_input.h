#pragma once
// A file's bytes, read where a reader needs them rather than all at once: a large .xls
// workbook passes through a small window instead of being held whole in memory.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace spreadsheet {

class RandomAccessInput {
 public:
  virtual ~RandomAccessInput() = default;

  virtual std::uint64_t size() const = 0;
  // Copies the bytes from `offset` on into `out`; returns how many there were, fewer than
  // asked only at the end of the input. Throws platform::Error when reading fails.
  virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
  // All the bytes, where they are in memory already; empty otherwise.
  virtual std::span<const std::uint8_t> inMemory() const { return {}; }
};

// Bytes the caller holds in memory.
class MemoryInput final : public RandomAccessInput {
 public:
  explicit MemoryInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
    std::memcpy(out.data(), bytes_.data() + offset, count);
    return count;
  }
  std::span<const std::uint8_t> inMemory() const override { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace spreadsheet
