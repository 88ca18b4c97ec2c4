#pragma once
// Keeps the memory a damaged file can make the reader take in proportion to its size.

#include <cstdint>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"

namespace spreadsheet::xls::reading {

class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : left_(bytes) {}
  void charge(std::uint64_t bytes) {
    if (bytes > left_) failDamaged("内容超出文件大小所能容纳的范围");
    left_ -= bytes;
  }
  std::uint64_t left() const { return left_; }

 private:
  std::uint64_t left_;
};

}  // namespace spreadsheet::xls::reading
