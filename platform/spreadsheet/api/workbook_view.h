#pragma once
// A read-only view of a workbook for the page renderer and the sheet viewer: its sheets, the
// cells' values and formats, column widths and row heights in points, merges, page set-up and
// the used range. A view is a small value (pointers into the workbook, no copy of its cells);
// it stays valid while the workbook it shows is alive and is not moved.
//
//   const sheetapp::SheetView sheet = book.sheet(0);
//   sheet.forEachCellInRow(3, [&](int col, const spreadsheet::CellValue& v, StyleId s) {...});

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/spreadsheet/types/cell_range.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/page_setup.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {
class WorkbookModel;
class SheetModel;
}  // namespace spreadsheet

namespace sheetapp {

// A cell as it is stored: its value and its own style id.
struct StoredCell {
  const spreadsheet::CellValue& value;
  spreadsheet::StyleId style;
};

class SheetView {
 public:
  // The sheet's tab name.
  const std::string& name() const;
  // The size of the sheet's grid (65536 × 256 for .xls, 1048576 × 16384 for .xlsx).
  int maxRows() const;
  int maxCols() const;
  // The used range's last row and column: the highest holding a stored cell; 0 when none.
  int lastRow() const;
  int lastCol() const;

  // The value at (row, col); an empty value where nothing is stored.
  const spreadsheet::CellValue& value(int row, int col) const;
  // The format id in effect at (row, col): the cell's own, else its row's, else its column's.
  spreadsheet::StyleId styleId(int row, int col) const;
  // The format of an id from styleId, storedCell or the visits below.
  const spreadsheet::Style& style(spreadsheet::StyleId id) const;
  // The workbook's default format (its font sets the column width unit and headers' font).
  const spreadsheet::Style& defaultStyle() const;
  // The cell stored at (row, col) with its own style id; nullopt when nothing is stored there.
  std::optional<StoredCell> storedCell(int row, int col) const;

  // Calls f(row, col, value, styleId) for every stored cell, rows in order, columns in order.
  template <typename F>
  void forEachCell(F&& f) const {
    using Fn = std::remove_reference_t<F>;
    visitCells(erase(f),
               [](void* fn, int row, int col, const spreadsheet::CellValue& value,
                  spreadsheet::StyleId style) { (*static_cast<Fn*>(fn))(row, col, value, style); });
  }
  // Calls f(col, value, styleId) for every stored cell of `row`, in column order.
  template <typename F>
  void forEachCellInRow(int row, F&& f) const {
    using Fn = std::remove_reference_t<F>;
    visitRow(row, erase(f),
             [](void* fn, int, int col, const spreadsheet::CellValue& value,
                spreadsheet::StyleId style) { (*static_cast<Fn*>(fn))(col, value, style); });
  }

  // The width of a column in points as shown and printed (the workbook's default font sets
  // the character unit); 0 for a hidden column.
  double columnWidthPoints(int col) const;
  // The height of a row in points: its own height, else that of its tallest font when taller
  // than the sheet's default, else the default; 0 for a hidden row.
  double rowHeightPoints(int row) const;

  // The merged areas, in no particular order.
  const std::vector<spreadsheet::CellRange>& merges() const;
  // The page set-up the sheet prints by.
  const spreadsheet::PageSetup& pageSetup() const;
  // Whether the sheet's window shows gridlines.
  bool displayGridlines() const;

 private:
  friend class WorkbookView;
  using Visit = void (*)(void* fn, int row, int col, const spreadsheet::CellValue& value,
                         spreadsheet::StyleId style);
  SheetView(const spreadsheet::WorkbookModel& book, const spreadsheet::SheetModel& sheet);
  template <typename F>
  static void* erase(F& f) {
    return const_cast<void*>(static_cast<const void*>(&f));
  }
  void visitCells(void* fn, Visit visit) const;
  void visitRow(int row, void* fn, Visit visit) const;

  const spreadsheet::WorkbookModel* book_;
  const spreadsheet::SheetModel* sheet_;
  int digitPixels_;  // the default font's widest digit: the unit of column widths
};

class WorkbookView {
 public:
  // A view of `book` (implicit, so the engine and its tests can pass a workbook model).
  WorkbookView(const spreadsheet::WorkbookModel& book);  // NOLINT(google-explicit-constructor)
  // How many sheets the workbook has.
  int sheetCount() const;
  // Sheet `index`, from 0; throws std::out_of_range when there is none.
  SheetView sheet(int index) const;
  // The sheet in front when the workbook was saved, from 0.
  int activeSheet() const;

 private:
  const spreadsheet::WorkbookModel* book_;
};

}  // namespace sheetapp
