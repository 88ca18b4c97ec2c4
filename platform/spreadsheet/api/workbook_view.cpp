/*
 * Answers the view classes' questions by forwarding to the workbook and sheet models, adding the
 * conversions the models lack. Column widths go from characters to points through the default
 * font's widest digit, and row heights come from a stored, font-derived or default value. Cell
 * visits hand a type-erased callback on to the model's own iteration.
 */
#include "platform/spreadsheet/api/workbook_view.h"

#include <algorithm>

#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "platform/spreadsheet/semantics/font_advances.h"

namespace sheetapp {
namespace {

// Screen pixels at 96 dpi in points.
double pixelsToPoints(double pixels) {
  // 72 points per inch over 96 pixels per inch, so 64 pixels give 48 points.
  return pixels * 0.75;
}

}  // namespace

SheetView::SheetView(const spreadsheet::WorkbookModel& book, const spreadsheet::SheetModel& sheet)
    : book_(&book),
      sheet_(&sheet),
      digitPixels_(maxDigitWidthPixels(book.styles().defaultStyle().font)) {}

const std::string& SheetView::name() const {
  return sheet_->name();
}

int SheetView::maxRows() const {
  return sheet_->maxRows();
}

int SheetView::maxCols() const {
  return sheet_->maxCols();
}

int SheetView::lastRow() const {
  return sheet_->lastRow();
}

int SheetView::lastCol() const {
  return sheet_->lastCol();
}

const spreadsheet::CellValue& SheetView::value(int row, int col) const {
  return sheet_->value(row, col);
}

spreadsheet::StyleId SheetView::styleId(int row, int col) const {
  return sheet_->styleAt(row, col);
}

const spreadsheet::Style& SheetView::style(spreadsheet::StyleId id) const {
  return book_->styles().get(id);
}

const spreadsheet::Style& SheetView::defaultStyle() const {
  return book_->styles().defaultStyle();
}

std::optional<StoredCell> SheetView::storedCell(int row, int col) const {
  const spreadsheet::Cell* cell = sheet_->find(row, col);
  if (!cell) return std::nullopt;
  // The value refers to the model's stored cell rather than a copy of it.
  return StoredCell{cell->value, cell->style};
}

void SheetView::visitCells(void* fn, Visit visit) const {
  sheet_->forEachCell([&](int row, int col, const spreadsheet::Cell& cell) {
    // fn and visit come from the forEachCell template, whose visit casts fn back to the caller's
    // callable.
    visit(fn, row, col, cell.value, cell.style);
  });
}

void SheetView::visitRow(int row, void* fn, Visit visit) const {
  sheet_->forEachCellInRow(row, [&](int col, const spreadsheet::Cell& cell) {
    visit(fn, row, col, cell.value, cell.style);
  });
}

double SheetView::columnWidthPoints(int col) const {
  const spreadsheet::ColumnInfo* info = sheet_->findColumn(col);
  if (info && info->hidden) return 0;
  // A column without its own width takes the sheet default, in characters; columnWidthPixels turns
  // characters into pixels by the digit width, and the pixels then become points.
  const double chars = info && info->width ? *info->width : sheet_->defaultColumnWidth();
  return pixelsToPoints(spreadsheet::columnWidthPixels(chars, digitPixels_));
}

double SheetView::rowHeightPoints(int row) const {
  const spreadsheet::RowInfo* info = sheet_->findRowInfo(row);
  if (info && info->hidden) return 0;
  // A stored height below zero is clamped to 0.
  if (info && info->height) return std::max(0.0, *info->height);
  // Without a stored height, the height from the row's fonts is used, or the sheet default where
  // that yields none.
  return spreadsheet::fontRowHeight(book_->styles(), *sheet_, row)
      .value_or(sheet_->defaultRowHeight());
}

const std::vector<spreadsheet::CellRange>& SheetView::merges() const {
  return sheet_->merges();
}

const spreadsheet::PageSetup& SheetView::pageSetup() const {
  return sheet_->pageSetup();
}

bool SheetView::displayGridlines() const {
  return sheet_->displayGridlines();
}

WorkbookView::WorkbookView(const spreadsheet::WorkbookModel& book) : book_(&book) {}

int WorkbookView::sheetCount() const {
  return book_->sheetCount();
}

SheetView WorkbookView::sheet(int index) const {
  // Each call builds a fresh view and measures the default font again.
  return SheetView(*book_, book_->sheet(index));
}

int WorkbookView::activeSheet() const {
  return book_->activeSheet();
}

}  // namespace sheetapp
