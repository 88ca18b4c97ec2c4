#pragma once
// Column widths and row heights of a worksheet in points, as the application sizes them.
//
// The sheet's view gives each width and height in points as the application shows them
// (the default width 8.43 of 宋体 11 is 72 px, 54 points; a row without its own height is as tall
// as its tallest font or the sheet's default height; hidden rows and columns are 0 wide); this
// keeps their running sums for the rows and columns a page or a window shows.

#include <vector>

#include "platform/spreadsheet/api/workbook_view.h"

namespace printing {

// Column widths and row heights of one sheet in points, looked up in constant time for the
// columns and rows up to the ones given.
class SheetMetrics {
 public:
  SheetMetrics(const sheetapp::SheetView& sheet, int lastRow, int lastCol);

  double columnWidth(int col) const;
  double rowHeight(int row) const;
  // Sum of the widths of columns first..last (inclusive); 0 when last < first.
  double columnsWidth(int first, int last) const;
  double rowsHeight(int first, int last) const;
  int lastRow() const { return static_cast<int>(rowTop_.size()) - 2; }
  int lastCol() const { return static_cast<int>(colLeft_.size()) - 2; }

 private:
  sheetapp::SheetView sheet_;
  // colLeft_[c] = total width of columns 1..c-1 (index 0 unused, 1 = 0); likewise rows.
  std::vector<double> colLeft_;
  std::vector<double> rowTop_;
};

}  // namespace printing
