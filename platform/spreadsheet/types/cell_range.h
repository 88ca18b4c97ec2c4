#pragma once
// Cell addresses: rows and columns are numbered from 1, as in the application.

#include <string>
#include <string_view>

namespace spreadsheet {

struct CellRef {
  int row = 1;
  int col = 1;
  bool operator==(const CellRef&) const = default;
};

struct CellRange {
  CellRef first;
  CellRef last;
  bool contains(int row, int col) const {
    return row >= first.row && row <= last.row && col >= first.col && col <= last.col;
  }
  int rowCount() const { return last.row - first.row + 1; }
  int colCount() const { return last.col - first.col + 1; }
  bool operator==(const CellRange&) const = default;
};

struct RowSpan {
  int first = 1;
  int last = 1;
  bool operator==(const RowSpan&) const = default;
};

// 1 -> "A", 27 -> "AA".
std::string columnLetters(int col);
// "A" -> 1, "aa" -> 27; 0 when the text is not a column name.
int columnNumber(std::string_view letters);
// "B3" -> {3, 2}; "$B$3" accepted. Throws std::invalid_argument on a malformed reference.
CellRef parseCellRef(std::string_view a1);
// "A1:C5", "A1", "A:C" (whole columns), "2:7" (whole rows); maxRow/maxCol bound the whole
// rows and columns. Throws std::invalid_argument on a malformed reference.
CellRange parseRange(std::string_view a1, int maxRow, int maxCol);
// "$A$1" style when absolute, "A1:C5" otherwise.
std::string formatRange(const CellRange& range, bool absolute = false);

}  // namespace spreadsheet
