#pragma once
// Keeps the memory a damaged file can make the reader take in proportion to its size.

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"

namespace spreadsheet::xls::reading {

class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : left_(bytes) {}
  void charge(std::uint64_t bytes) {
    if (bytes > left_) chargeBeyond(bytes);
    left_ -= bytes;
  }
  std::uint64_t left() const { return left_; }

  // Sets aside `bytes` (at most left()) for a part of the file charged elsewhere (the string
  // table, decoded on a helper thread). Only when the rest runs out does `settle` give back
  // what of them that part left unused, or throw that part's failure; so a file fails where
  // it would fail read in order.
  void holdBack(std::uint64_t bytes, std::function<std::uint64_t()> settle) {
    left_ -= bytes;
    settle_ = std::move(settle);
  }

 private:
  void chargeBeyond(std::uint64_t bytes) {
    if (settle_) left_ += std::exchange(settle_, nullptr)();
    if (bytes > left_) failDamaged("内容超出文件大小所能容纳的范围");
  }

  std::uint64_t left_;
  std::function<std::uint64_t()> settle_;
};

}  // namespace spreadsheet::xls::reading
