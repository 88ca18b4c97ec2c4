#pragma once
// Column widths and row heights of a worksheet in points, as the application sizes them.
//
// Column widths are in the application's character units (model/column_width.h), turned into
// pixels at 96 dpi with maxDigitWidth, the widest digit of the default font in whole pixels
// (semantics/font_advances.h; 宋体 11: 8 px, so the default width 8.43 is 72 px); one pixel is
// 0.75 point. Row heights are in points already; a row without its own height is as tall as its
// tallest font or the sheet's default height (model/row_height.h). Hidden rows and columns
// are 0 wide.

#include <vector>

#include "platform/spreadsheet/model/workbook_model.h"

namespace printing {

inline double pixelsToPoints(double pixels) {
  return pixels * 0.75;
}

// Column widths and row heights of one sheet in points, looked up in constant time for the
// columns and rows up to the ones given.
class SheetMetrics {
 public:
  SheetMetrics(const spreadsheet::WorkbookModel& book, const spreadsheet::SheetModel& sheet,
               int lastRow, int lastCol);

  double columnWidth(int col) const;
  double rowHeight(int row) const;
  // Sum of the widths of columns first..last (inclusive); 0 when last < first.
  double columnsWidth(int first, int last) const;
  double rowsHeight(int first, int last) const;
  int lastRow() const { return static_cast<int>(rowTop_.size()) - 2; }
  int lastCol() const { return static_cast<int>(colLeft_.size()) - 2; }

 private:
  double columnWidthUncached(int col) const;
  double rowHeightUncached(int row) const;

  const spreadsheet::StyleTable& styles_;
  const spreadsheet::SheetModel& sheet_;
  int maxDigitWidth_;
  // colLeft_[c] = total width of columns 1..c-1 (index 0 unused, 1 = 0); likewise rows.
  std::vector<double> colLeft_;
  std::vector<double> rowTop_;
};

}  // namespace printing
