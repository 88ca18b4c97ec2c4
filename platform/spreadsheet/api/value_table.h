/*
 * Holds a rectangular block of cell values in one vector, row after row, addressed from 1 through
 * operator(), which checks each index before every access.
 */
#pragma once
// A block of cell values as Range.Values() reads it and Range.Values(table) writes it: rows
// and columns numbered from 1.

#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/types/cell_value.h"

namespace sheetapp {

class ValueTable {
 public:
  ValueTable() = default;
  ValueTable(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns) {}

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  spreadsheet::CellValue& operator()(int row, int column) { return cells_[offset(row, column)]; }
  const spreadsheet::CellValue& operator()(int row, int column) const {
    return cells_[offset(row, column)];
  }

 private:
  std::size_t offset(int row, int column) const {
    // Any row or column outside 1..Rows() or 1..Columns() raises the subscript-out-of-range error,
    // so a default 0×0 table rejects every access.
    if (row < 1 || row > rows_ || column < 1 || column > columns_) {
      throw platform::Error(platform::error_number::kSubscriptOutOfRange, "下标越界");
    }
    // Row-major layout: in a 3×4 table, (2, 3) sits at (2−1)·4 + (3−1) = 6.
    return static_cast<std::size_t>(row - 1) * columns_ + (column - 1);
  }
  int rows_ = 0;
  int columns_ = 0;
  std::vector<spreadsheet::CellValue> cells_;
};

}  // namespace sheetapp
