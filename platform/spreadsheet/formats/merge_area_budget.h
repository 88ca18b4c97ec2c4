#pragma once
// Merged areas of a file in all may cover this many cells, or more in a larger file. The
// writers store every cell of a merged area, so a few bytes naming merges of whole sheets
// must not become billions of cells; real files merge titles and a few cells, far below.

#include <algorithm>
#include <cstdint>

#include "platform/spreadsheet/types/cell_range.h"

namespace spreadsheet {

class MergeAreaBudget {
 public:
  static constexpr std::int64_t kMinimumCells = 1'000'000;
  static constexpr std::int64_t kCellsPerInputByte = 4;
  static constexpr const char* kExceeded = "合并的单元格过多，超出可以读取的范围";

  explicit MergeAreaBudget(std::size_t inputBytes)
      : left_(std::max(kMinimumCells, static_cast<std::int64_t>(inputBytes) * kCellsPerInputByte)) {
  }

  // False once the areas charged so far exceed the budget; the reader then stops with
  // kExceeded as the cause.
  [[nodiscard]] bool charge(const CellRange& range) {
    left_ -= static_cast<std::int64_t>(range.last.row - range.first.row + 1) *
             (range.last.col - range.first.col + 1);
    return left_ >= 0;
  }

 private:
  std::int64_t left_;
};

}  // namespace spreadsheet
