/*
 * Works out how a sheet's printed range falls onto pages. printedRange picks the cells to print;
 * layoutPages turns the page set-up into paper size, margins in points and a scale, then cuts the
 * range into column bands and row bands with splitIntoBands in the unscaled room. Every column
 * band is paired with every row band, column bands outermost, so pages run down the rows before
 * moving over. Each page also records whether the title rows go above its body and where its
 * content starts on the paper.
 */
#include "platform/printing/page_layout.h"

#include <algorithm>
#include <cmath>

namespace printing {
namespace {

using sheetapp::SheetView;
using spreadsheet::CellRange;

constexpr double kPointsPerInch = 72.0;

// A text value that is empty counts as no value.
bool showsValue(const spreadsheet::CellValue& value) {
  return !value.isEmpty() && !(value.isText() && value.asText().empty());
}

// A fill or any border makes a cell print even without a value.
bool isVisibleFormat(const spreadsheet::Style& style) {
  const auto& b = style.borders;
  return style.fill.has_value() || b.left.style != spreadsheet::BorderStyle::None ||
         b.right.style != spreadsheet::BorderStyle::None ||
         b.top.style != spreadsheet::BorderStyle::None ||
         b.bottom.style != spreadsheet::BorderStyle::None;
}

// An inclusive run of item numbers.
struct Band {
  int first, last;
};

// Splits [first, last] into bands whose sizes fit `room` (the first band may have less room);
// an item larger than the room gets a band of its own. `breaks` (ascending) are items that
// begin a new band whatever room is left.
template <typename SizeOf>
std::vector<Band> splitIntoBands(int first, int last, double firstRoom, double room, SizeOf sizeOf,
                                 const std::vector<int>& breaks = {}) {
  std::vector<Band> bands;
  int start = first;
  double used = 0;
  double available = firstRoom;
  // Breaks at or before `first` are skipped, as the first item already begins a band.
  auto nextBreak = std::upper_bound(breaks.begin(), breaks.end(), first);
  for (int i = first; i <= last; ++i) {
    const double size = sizeOf(i);
    const bool broken = nextBreak != breaks.end() && *nextBreak == i;
    if (broken) ++nextBreak;
    // The i > start test keeps at least one item in each band, so an item larger than the room is
    // printed alone. With room 80 and sizes 30, 40, 50 the third item overflows 70 + 50, giving
    // bands [1,2] and [3,3]; the 1e-6 slack keeps an exact fit on one page.
    if (i > start && (broken || used + size > available + 1e-6)) {
      bands.push_back({start, i - 1});
      start = i;
      used = 0;
      // Only the first band uses firstRoom.
      available = room;
    }
    used += size;
  }
  // The last band is closed here, so even a single item yields one band.
  bands.push_back({start, last});
  return bands;
}

}  // namespace

QPageSize paperFor(int paperNumber) {
  switch (paperNumber) {
    case 1:
      return QPageSize(QPageSize::Letter);
    case 5:
      return QPageSize(QPageSize::Legal);
    case 7:
      return QPageSize(QPageSize::Executive);
    case 8:
      return QPageSize(QPageSize::A3);
    case 11:
      return QPageSize(QPageSize::A5);
    case 12:
      return QPageSize(QPageSize::B4);
    case 13:
      return QPageSize(QPageSize::B5);
    default:
      return QPageSize(QPageSize::A4);
  }
}

std::optional<CellRange> printedRange(const SheetView& sheet) {
  // A set print area is clipped to the sheet; one lying wholly outside it leaves nothing to print.
  if (const auto& area = sheet.pageSetup().printArea) {
    CellRange r = *area;
    r.first.row = std::max(1, r.first.row);
    r.first.col = std::max(1, r.first.col);
    r.last.row = std::min(sheet.maxRows(), r.last.row);
    r.last.col = std::min(sheet.maxCols(), r.last.col);
    if (r.last.row < r.first.row || r.last.col < r.first.col) return std::nullopt;
    return r;
  }
  int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
  // A 0 in firstRow or firstCol means nothing found yet, so the first hit sets them.
  auto include = [&](int r1, int c1, int r2, int c2) {
    firstRow = firstRow ? std::min(firstRow, r1) : r1;
    firstCol = firstCol ? std::min(firstCol, c1) : c1;
    lastRow = std::max(lastRow, r2);
    lastCol = std::max(lastCol, c2);
  };
  sheet.forEachCell(
      [&](int row, int col, const spreadsheet::CellValue& value, spreadsheet::StyleId style) {
        if (showsValue(value) || isVisibleFormat(sheet.style(style))) include(row, col, row, col);
      });
  // A merge counts whole when its top-left stored cell prints, even if its other cells are empty.
  for (const CellRange& m : sheet.merges()) {
    const auto topLeft = sheet.storedCell(m.first.row, m.first.col);
    if (topLeft && (showsValue(topLeft->value) || isVisibleFormat(sheet.style(topLeft->style)))) {
      include(m.first.row, m.first.col, m.last.row, m.last.col);
    }
  }
  if (!lastRow) return std::nullopt;
  return CellRange{{firstRow, firstCol}, {lastRow, lastCol}};
}

SheetPageLayout layoutPages(const SheetView& sheet, const SheetMetrics& metrics,
                            const CellRange& range) {
  const spreadsheet::PageSetup& setup = sheet.pageSetup();
  SheetPageLayout layout;
  layout.paper = paperFor(setup.paperSize);
  layout.landscape = setup.orientation == spreadsheet::Orientation::Landscape;
  QSizeF size = layout.paper.size(QPageSize::Point);
  if (layout.landscape) size.transpose();
  layout.paperSize = size;
  layout.margins = {setup.leftMargin * kPointsPerInch,   setup.rightMargin * kPointsPerInch,
                    setup.topMargin * kPointsPerInch,    setup.bottomMargin * kPointsPerInch,
                    setup.headerMargin * kPointsPerInch, setup.footerMargin * kPointsPerInch};
  // At least one point, so the room divisions below never work with zero or a negative size.
  const double printableWidth =
      std::max(1.0, size.width() - layout.margins.left - layout.margins.right);
  const double printableHeight =
      std::max(1.0, size.height() - layout.margins.top - layout.margins.bottom);

  // Title rows are taken only when they form a span starting at row 1 or below.
  if (setup.printTitleRows && setup.printTitleRows->first >= 1 &&
      setup.printTitleRows->last >= setup.printTitleRows->first) {
    layout.titleRows = setup.printTitleRows;
  }
  const double titleHeight =
      layout.titleRows ? metrics.rowsHeight(layout.titleRows->first, layout.titleRows->last) : 0;
  const double rangeWidth = metrics.columnsWidth(range.first.col, range.last.col);
  const double rangeHeight = metrics.rowsHeight(range.first.row, range.last.row);

  // An explicit zoom wins, clamped to 10..400. Otherwise each fit direction can only lower the
  // scale: with 1 page wide, 500 points printable and 800 points of columns, fit is 0.625 and the
  // scale 62 %.
  int percent = 100;
  if (setup.zoom) {
    percent = std::clamp(*setup.zoom, 10, 400);
  } else {
    double fit = 1.0;
    if (setup.fitToPagesWide > 0 && rangeWidth > 0) {
      fit = std::min(fit, setup.fitToPagesWide * printableWidth / rangeWidth);
    }
    if (setup.fitToPagesTall > 0 && rangeHeight > 0) {
      const double tall = setup.fitToPagesTall;
      // Every page after the first of the `tall` pages repeats the title rows, so their height is
      // added tall - 1 times.
      fit = std::min(fit, tall * printableHeight / (rangeHeight + (tall - 1) * titleHeight));
    }
    // Whole percent, rounded down so the content still fits.
    percent = std::clamp(static_cast<int>(std::floor(fit * 100 + 1e-9)), 10, 100);
  }
  layout.scale = percent / 100.0;

  // Room in unscaled sheet points, so bands are measured in the sheet's own row and column sizes.
  const double roomWidth = printableWidth / layout.scale;
  const double roomHeight = printableHeight / layout.scale;
  const auto colBands = splitIntoBands(range.first.col, range.last.col, roomWidth, roomWidth,
                                       [&](int c) { return metrics.columnWidth(c); });
  // A range starting below the title rows shows them on its first page too, so that page's first
  // band gets less room.
  const bool titlesOnFirst = layout.titleRows && range.first.row > layout.titleRows->last;
  // The application keeps manual page breaks only where it does not fit the sheet to pages.
  static const std::vector<int> kNoBreaks;
  // Manual breaks apply to rows only and only with an explicit zoom; columns are never split at
  // breaks.
  const std::vector<int>& rowBreaks = setup.zoom ? setup.rowBreaks : kNoBreaks;
  const auto rowBands = splitIntoBands(
      range.first.row, range.last.row, roomHeight - (titlesOnFirst ? titleHeight : 0),
      roomHeight - (layout.titleRows ? titleHeight : 0),
      [&](int r) { return metrics.rowHeight(r); }, rowBreaks);

  for (const Band& cols : colBands) {
    const double bandWidth = metrics.columnsWidth(cols.first, cols.last) * layout.scale;
    for (const Band& rows : rowBands) {
      PrintedPage page;
      page.firstCol = cols.first;
      page.lastCol = cols.last;
      page.firstRow = rows.first;
      page.lastRow = rows.last;
      // A band that begins inside or above the title rows already shows them, so they are not
      // repeated there.
      page.withTitleRows = layout.titleRows && rows.first > layout.titleRows->last;
      const double contentHeight =
          (metrics.rowsHeight(rows.first, rows.last) + (page.withTitleRows ? titleHeight : 0)) *
          layout.scale;
      double x = layout.margins.left;
      double y = layout.margins.top;
      // Centring adds half the spare space and never moves content left of or above the margin
      // when it is larger than the printable area.
      if (setup.centerHorizontally) x += std::max(0.0, (printableWidth - bandWidth) / 2);
      if (setup.centerVertically) y += std::max(0.0, (printableHeight - contentHeight) / 2);
      page.origin = QPointF(x, y);
      layout.pages.push_back(page);
    }
  }
  return layout;
}

}  // namespace printing
