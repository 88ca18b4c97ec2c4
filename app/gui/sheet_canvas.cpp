/*
 * Paints one worksheet, sized to its content plus spare rows and columns. All geometry is in
 * points, taken from SheetMetrics and scaled to pixels by the logical DPI over 72. paintEvent
 * converts its dirty rectangle back to points, then finds the rows and columns it covers by binary
 * search. CellPainter paints that block of cells, and the header strips are drawn over the top and
 * left edges afterwards.
 */
#include "app/gui/sheet_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/spreadsheet/types/cell_range.h"

namespace gui {
namespace {

constexpr double kRowHeaderWidth = 36;      // points
constexpr double kColumnHeaderHeight = 15;  // points
constexpr int kSpareRows = 20;              // empty rows and columns shown past the content
constexpr int kSpareColumns = 5;

}  // namespace

SheetCanvas::SheetCanvas(const sheetapp::SheetView& sheet, QWidget* parent)
    : QWidget(parent), sheet_(sheet) {
  // Merged ranges can reach past the last filled cell, so the shown area grows to include them
  // whole.
  int lastRow = sheet.lastRow();
  int lastCol = sheet.lastCol();
  for (const auto& m : sheet.merges()) {
    lastRow = std::max(lastRow, m.last.row);
    lastCol = std::max(lastCol, m.last.col);
  }
  // For example, a last row of 100 shows 120 rows, unless the sheet's maxRows is smaller.
  rows_ = std::min(sheet.maxRows(), lastRow + kSpareRows);
  cols_ = std::min(sheet.maxCols(), lastCol + kSpareColumns);
  metrics_ = std::make_unique<printing::SheetMetrics>(sheet, rows_, cols_);
  cells_ = std::make_unique<printing::CellPainter>(sheet, *metrics_);
  // No background is erased before painting; paintEvent fills its whole rectangle with white
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
}

double SheetCanvas::pixelsPerPoint() const {
  // 72 points to the inch: at 96 DPI, one point is 1.333 pixels.
  return logicalDpiY() / 72.0;
}

QSize SheetCanvas::sizeHint() const {
  const double k = pixelsPerPoint();
  // The +1 makes up for the fraction that the cast to int drops.
  return QSize(static_cast<int>((kRowHeaderWidth + metrics_->columnsWidth(1, cols_)) * k) + 1,
               static_cast<int>((kColumnHeaderHeight + metrics_->rowsHeight(1, rows_)) * k) + 1);
}

QRectF SheetCanvas::cellRect(int row, int col) const {
  const double k = pixelsPerPoint();
  return QRectF((kRowHeaderWidth + metrics_->columnsWidth(1, col - 1)) * k,
                (kColumnHeaderHeight + metrics_->rowsHeight(1, row - 1)) * k,
                metrics_->columnWidth(col) * k, metrics_->rowHeight(row) * k);
}

// y is measured in points from the top of row 1. The search returns the last row whose top is at
// or above y; with rows 15 points high and y = 40, row 3 starts at 30 and row 4 at 45, so the
// result is 3. A y past the end gives rows_.
int SheetCanvas::rowAt(double y) const {
  // Rows are few enough on screen for a binary search over the running heights.
  int lo = 1, hi = rows_;
  while (lo < hi) {
    // Rounding up makes lo = mid always advance, so the loop ends even when hi is lo + 1.
    const int mid = (lo + hi + 1) / 2;
    if (metrics_->rowsHeight(1, mid - 1) <= y)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

int SheetCanvas::columnAt(double x) const {
  int lo = 1, hi = cols_;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (metrics_->columnsWidth(1, mid - 1) <= x)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

void SheetCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const double k = pixelsPerPoint();
  // From here on, painter coordinates are in points.
  painter.scale(k, k);
  const QRectF visible(event->rect().left() / k, event->rect().top() / k, event->rect().width() / k,
                       event->rect().height() / k);
  // The header height is taken off so y counts from row 1, and the result is clamped at 0 so the
  // header area maps to row 1.
  const int firstRow = rowAt(std::max(0.0, visible.top() - kColumnHeaderHeight));
  const int lastRow = rowAt(std::max(0.0, visible.bottom() - kColumnHeaderHeight));
  const int firstCol = columnAt(std::max(0.0, visible.left() - kRowHeaderWidth));
  const int lastCol = columnAt(std::max(0.0, visible.right() - kRowHeaderWidth));
  printing::CellPainter::Options options;
  options.gridlines = sheet_.displayGridlines();
  // The top-left corner of the first visible cell, in points, where paintBlock starts.
  const QPointF origin(kRowHeaderWidth + metrics_->columnsWidth(1, firstCol - 1),
                       kColumnHeaderHeight + metrics_->rowsHeight(1, firstRow - 1));
  cells_->paintBlock(painter, origin,
                     spreadsheet::CellRange{{firstRow, firstCol}, {lastRow, lastCol}}, options);

  // Column letters and row numbers.
  const QColor headerFill(240, 240, 240);
  const QColor headerLine(190, 190, 190);
  QFont headerFont = font();
  // The painter already scales by k, so dividing by k brings the header text back to 8 points on
  // screen; at 96 DPI the font is set to 6.
  headerFont.setPointSizeF(8 * 72.0 / logicalDpiY());
  painter.setFont(headerFont);
  QPen linePen(headerLine);
  linePen.setWidthF(0.75);
  painter.fillRect(QRectF(0, visible.top(), kRowHeaderWidth, visible.height()), headerFill);
  painter.fillRect(QRectF(visible.left(), 0, visible.width(), kColumnHeaderHeight), headerFill);
  for (int c = firstCol; c <= lastCol; ++c) {
    const QRectF r(kRowHeaderWidth + metrics_->columnsWidth(1, c - 1), 0, metrics_->columnWidth(c),
                   kColumnHeaderHeight);
    // Columns of zero width are hidden and get no header.
    if (r.width() <= 0) continue;
    painter.setPen(linePen);
    painter.drawRect(r);
    painter.setPen(Qt::darkGray);
    painter.drawText(r, Qt::AlignCenter, QString::fromStdString(spreadsheet::columnLetters(c)));
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const QRectF r(0, kColumnHeaderHeight + metrics_->rowsHeight(1, row - 1), kRowHeaderWidth,
                   metrics_->rowHeight(row));
    if (r.height() <= 0) continue;
    painter.setPen(linePen);
    painter.drawRect(r);
    painter.setPen(Qt::darkGray);
    painter.drawText(r, Qt::AlignCenter, QString::number(row));
  }
  // The corner is filled last, so it covers the ends of both strips where they meet.
  painter.fillRect(QRectF(0, 0, kRowHeaderWidth, kColumnHeaderHeight), headerFill);
}

}  // namespace gui
