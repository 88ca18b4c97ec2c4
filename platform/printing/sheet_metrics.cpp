/*
 * Caches running sums of column widths and row heights up to the given last column and row, so
 * sizes and spans inside that range cost one subtraction. Outside the range every lookup asks the
 * sheet view again.
 */
#include "platform/printing/sheet_metrics.h"

#include <algorithm>

namespace printing {

SheetMetrics::SheetMetrics(const sheetapp::SheetView& sheet, int lastRow, int lastCol)
    : sheet_(sheet) {
  // The array has lastCol + 2 entries: index 0 is unused, entry c is the left edge of column c,
  // and entry lastCol + 1 is the right edge of the last column. Example: widths 54, 54 and 20 give
  // {0, 0, 54, 108, 128}. A negative last is treated as 0.
  colLeft_.assign(static_cast<std::size_t>(std::max(0, lastCol)) + 2, 0.0);
  for (int c = 1; c <= lastCol; ++c) colLeft_[c + 1] = colLeft_[c] + sheet_.columnWidthPoints(c);
  rowTop_.assign(static_cast<std::size_t>(std::max(0, lastRow)) + 2, 0.0);
  for (int r = 1; r <= lastRow; ++r) rowTop_[r + 1] = rowTop_[r] + sheet_.rowHeightPoints(r);
}

double SheetMetrics::columnWidth(int col) const {
  if (col >= 1 && col + 1 < static_cast<int>(colLeft_.size()))
    return colLeft_[col + 1] - colLeft_[col];
  return sheet_.columnWidthPoints(col);
}

double SheetMetrics::rowHeight(int row) const {
  if (row >= 1 && row + 1 < static_cast<int>(rowTop_.size()))
    return rowTop_[row + 1] - rowTop_[row];
  return sheet_.rowHeightPoints(row);
}

double SheetMetrics::columnsWidth(int first, int last) const {
  if (last < first) return 0;
  // Inside the cache this is one subtraction: columnsWidth(2, 3) = 128 - 54 = 74 in the example
  // above. Otherwise the columns are added one by one, each through columnWidth.
  if (first >= 1 && last + 1 < static_cast<int>(colLeft_.size()))
    return colLeft_[last + 1] - colLeft_[first];
  double sum = 0;
  for (int c = first; c <= last; ++c) sum += columnWidth(c);
  return sum;
}

double SheetMetrics::rowsHeight(int first, int last) const {
  if (last < first) return 0;
  if (first >= 1 && last + 1 < static_cast<int>(rowTop_.size()))
    return rowTop_[last + 1] - rowTop_[first];
  double sum = 0;
  for (int r = first; r <= last; ++r) sum += rowHeight(r);
  return sum;
}

}  // namespace printing
