#pragma once
// How a worksheet falls onto pages by its page set-up: the printed range, the scale (zoom,
// or fit to pages wide/tall in whole percent as the application computes it, between 10 and
// 100 % when fitting), the bands of columns and rows on each page (rows are never split;
// manual page breaks start a new page unless the sheet is fitted; pages run down, then over), the
// print title rows repeated above the body on every page that does not already show them, and the
// place of the content on the paper (margins, centring). Lengths are in points; the paper is as
// oriented.

#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "platform/printing/sheet_metrics.h"

namespace printing {

// The paper of an application paper number (9 A4, 1 Letter, 8 A3, 11 A5, ...); A4 for an
// unknown number.
QPageSize paperFor(int paperNumber);

// The print area when set (clipped to the sheet), else the range from the first to the last
// row and column holding a value, a fill or a border (a merged range counts whole); nullopt
// when the sheet has nothing to print.
std::optional<spreadsheet::CellRange> printedRange(const sheetapp::SheetView& sheet);

struct PrintedPage {
  int firstCol = 1, lastCol = 1;
  int firstRow = 1, lastRow = 1;  // body rows
  bool withTitleRows = false;     // the print title rows are printed above the body
  QPointF origin;                 // top-left of the content on the paper, points
};

struct PageMargins {
  double left = 0, right = 0, top = 0, bottom = 0, header = 0, footer = 0;  // points
};

struct SheetPageLayout {
  QPageSize paper;
  bool landscape = false;
  QSizeF paperSize;  // points, as oriented
  PageMargins margins;
  double scale = 1.0;  // 0.1 .. 4.0
  std::optional<spreadsheet::RowSpan> titleRows;
  std::vector<PrintedPage> pages;
};

// `metrics` must cover the printed range and the title rows.
SheetPageLayout layoutPages(const sheetapp::SheetView& sheet, const SheetMetrics& metrics,
                            const spreadsheet::CellRange& range);

}  // namespace printing
