/*
 * Implements a sheet's PageSetup for step code. Each setter checks its argument and refuses an
 * out-of-range value with the application-defined error, then writes through setup(), which first
 * checks that the workbook is open. Getters read the sheet's set-up directly, without that check.
 * Margins are stored in inches and reported in points, at 72 points per inch. Setting either page
 * fit clears the zoom.
 */
#include "platform/spreadsheet/api/sheet_page_setup.h"

#include <stdexcept>

#include "platform/error.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_constants.h"

namespace sheetapp {
namespace {

[[noreturn]] void refuse(const std::string& what) {
  throw platform::Error(platform::error_number::kApplicationDefined, what);
}

}  // namespace

// The Access::model call comes first, so a closed workbook raises before any field of the set-up
// is touched.
spreadsheet::PageSetup& PageSetup::setup() {
  detail::Access::model(*book_);  // raises when the workbook is closed; marks it changed
  return sheet_->pageSetup();
}

double PageSetup::LeftMargin() const {
  return sheet_->pageSetup().leftMargin * 72;
}

double PageSetup::BottomMargin() const {
  return sheet_->pageSetup().bottomMargin * 72;
}

// Accepts 0 to 3528 points (49 inches); for example, 36 points is stored as 0.5 inches.
double PageSetup::inches(double points) {
  if (points < 0 || points > 72 * 49) refuse("不能设置 PageSetup 类的边距: 超出范围");
  return points / 72.0;
}

// The parsed area's columns must run from 1 to the sheet's last column, so only whole rows pass. A
// parse failure and a partial area both end in the same refusal, which names the text.
void PageSetup::PrintTitleRows(const std::string& rows) {
  if (rows.empty()) {
    setup().printTitleRows.reset();
    return;
  }
  try {
    const auto area = spreadsheet::parseRange(rows, sheet_->maxRows(), sheet_->maxCols());
    if (area.first.col != 1 || area.last.col != sheet_->maxCols())
      throw std::invalid_argument(rows);
    setup().printTitleRows = spreadsheet::RowSpan{area.first.row, area.last.row};
  } catch (const std::invalid_argument&) {
    refuse("不能设置 PageSetup 类的 PrintTitleRows 属性: " + rows);
  }
}

std::string PageSetup::PrintTitleRows() const {
  const auto& titles = sheet_->pageSetup().printTitleRows;
  if (!titles) return "";
  // Rows 1 to 2 come back as "$1:$2"; no title rows give "".
  return "$" + std::to_string(titles->first) + ":$" + std::to_string(titles->last);
}

void PageSetup::PrintArea(const std::string& area) {
  if (area.empty()) {
    setup().printArea.reset();
    return;
  }
  try {
    setup().printArea = spreadsheet::parseRange(area, sheet_->maxRows(), sheet_->maxCols());
  } catch (const std::invalid_argument&) {
    refuse("不能设置 PageSetup 类的 PrintArea 属性: " + area);
  }
}

std::string PageSetup::PrintArea() const {
  const auto& area = sheet_->pageSetup().printArea;
  return area ? spreadsheet::formatRange(*area, true) : "";
}

void PageSetup::Orientation(int orientation) {
  if (orientation != xlPortrait && orientation != xlLandscape) {
    refuse("不能设置 PageSetup 类的 Orientation 属性");
  }
  setup().orientation = orientation == xlPortrait ? spreadsheet::Orientation::Portrait
                                                  : spreadsheet::Orientation::Landscape;
}

void PageSetup::PaperSize(int paper) {
  if (paper < 1 || paper > 255) refuse("不能设置 PageSetup 类的 PaperSize 属性");
  setup().paperSize = paper;
}

// Accepts a percentage from 10 to 400 and stores it as the zoom.
void PageSetup::Zoom(int percent) {
  if (percent < 10 || percent > 400)
    refuse("不能设置 PageSetup 类的 Zoom 属性: 须在 10 到 400 之间");
  setup().zoom = percent;
}

// Only false is accepted; it removes the zoom.
void PageSetup::Zoom(bool on) {
  if (on) refuse("不能设置 PageSetup 类的 Zoom 属性");
  setup().zoom.reset();
}

// Accepts 0 to 32767; each of the two setup() calls repeats the open check.
void PageSetup::FitToPagesWide(int pages) {
  if (pages < 0 || pages > 32767) refuse("不能设置 PageSetup 类的 FitToPagesWide 属性");
  setup().fitToPagesWide = pages;
  setup().zoom.reset();
}

void PageSetup::FitToPagesWide(bool on) {
  if (on) refuse("不能设置 PageSetup 类的 FitToPagesWide 属性");
  // false stores 0 pages and leaves the zoom cleared, as the int form does.
  setup().fitToPagesWide = 0;
  setup().zoom.reset();
}

void PageSetup::FitToPagesTall(int pages) {
  if (pages < 0 || pages > 32767) refuse("不能设置 PageSetup 类的 FitToPagesTall 属性");
  setup().fitToPagesTall = pages;
  setup().zoom.reset();
}

void PageSetup::FitToPagesTall(bool on) {
  if (on) refuse("不能设置 PageSetup 类的 FitToPagesTall 属性");
  setup().fitToPagesTall = 0;
  setup().zoom.reset();
}

}  // namespace sheetapp
