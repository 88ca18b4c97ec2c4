#include "platform/printing/sheet_metrics.h"

#include <algorithm>

#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/semantics/font_advances.h"

namespace printing {

SheetMetrics::SheetMetrics(const spreadsheet::WorkbookModel& book,
                           const spreadsheet::SheetModel& sheet, int lastRow, int lastCol)
    : styles_(book.styles()),
      sheet_(sheet),
      maxDigitWidth_(sheetapp::maxDigitWidthPixels(book.styles().defaultStyle().font)) {
  colLeft_.assign(static_cast<std::size_t>(std::max(0, lastCol)) + 2, 0.0);
  for (int c = 1; c <= lastCol; ++c) colLeft_[c + 1] = colLeft_[c] + columnWidthUncached(c);
  rowTop_.assign(static_cast<std::size_t>(std::max(0, lastRow)) + 2, 0.0);
  for (int r = 1; r <= lastRow; ++r) rowTop_[r + 1] = rowTop_[r] + rowHeightUncached(r);
}

double SheetMetrics::columnWidthUncached(int col) const {
  const spreadsheet::ColumnInfo* info = sheet_.findColumn(col);
  if (info && info->hidden) return 0;
  const double chars = info && info->width ? *info->width : sheet_.defaultColumnWidth();
  return pixelsToPoints(spreadsheet::columnWidthPixels(chars, maxDigitWidth_));
}

double SheetMetrics::rowHeightUncached(int row) const {
  const spreadsheet::RowInfo* info = sheet_.findRowInfo(row);
  if (info && info->hidden) return 0;
  if (info && info->height) return std::max(0.0, *info->height);
  return spreadsheet::fontRowHeight(styles_, sheet_, row).value_or(sheet_.defaultRowHeight());
}

double SheetMetrics::columnWidth(int col) const {
  if (col >= 1 && col + 1 < static_cast<int>(colLeft_.size()))
    return colLeft_[col + 1] - colLeft_[col];
  return columnWidthUncached(col);
}

double SheetMetrics::rowHeight(int row) const {
  if (row >= 1 && row + 1 < static_cast<int>(rowTop_.size()))
    return rowTop_[row + 1] - rowTop_[row];
  return rowHeightUncached(row);
}

double SheetMetrics::columnsWidth(int first, int last) const {
  if (last < first) return 0;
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
