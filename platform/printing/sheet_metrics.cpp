#include "platform/printing/sheet_metrics.h"

#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "platform/printing/font_mapping.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/row_height.h"

namespace printing {
namespace {

bool nameIs(const std::string& name, std::initializer_list<const char*> names) {
  const QString q = QString::fromStdString(name);
  for (const char* n : names) {
    if (q.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Digit advance in ems of the faces the application's workbooks commonly use.
double digitEms(const std::string& name) {
  if (nameIs(name, {"Calibri"})) return 0.507;
  if (nameIs(name, {"Arial", "Helvetica", "Tahoma", "Verdana"})) return 0.556;
  if (nameIs(name, {"Times New Roman", "Times"})) return 0.5;
  if (nameIs(name, {"Courier New", "Courier", "Consolas"})) return 0.6;
  return 0;
}

}  // namespace

int maxDigitWidthPixels(const spreadsheet::Font& font) {
  const double pixelHeight = font.size * 96.0 / 72.0;
  if (nameIs(font.name, {"宋体", "新宋体", "SimSun", "NSimSun"})) {
    return std::max(1, static_cast<int>(std::ceil(std::round(pixelHeight) / 2.0)));
  }
  if (const double ems = digitEms(font.name); ems > 0) {
    return std::max(1, static_cast<int>(std::lround(pixelHeight * ems)));
  }
  // Another face: measure the substitute that will be painted.
  QFont qfont;
  qfont.setFamilies(substituteFamilies(QString::fromStdString(font.name)));
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight))));
  const QFontMetricsF metrics(qfont);
  double widest = 0;
  for (char d = '0'; d <= '9'; ++d) widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
  return std::max(1, static_cast<int>(std::lround(widest)));
}

SheetMetrics::SheetMetrics(const spreadsheet::WorkbookModel& book,
                           const spreadsheet::SheetModel& sheet, int lastRow, int lastCol)
    : styles_(book.styles()),
      sheet_(sheet),
      maxDigitWidth_(maxDigitWidthPixels(book.styles().defaultStyle().font)) {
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
