#pragma once
// One worksheet: sparse cells (value + style id), column and row formats, merged ranges,
// page set-up and window options.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/cell_store.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/types/cell_range.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/page_setup.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {

struct ColumnInfo {
  std::optional<double> width;  // the application's character units; nullopt: default width
  StyleId style = 0;            // format of the whole column's empty cells
  bool hidden = false;
  bool operator==(const ColumnInfo&) const = default;
};

struct RowInfo {
  std::optional<double> height;  // points; nullopt: default height
  StyleId style = 0;             // format of the whole row's empty cells (0: none)
  bool hidden = false;
  bool operator==(const RowInfo&) const = default;
};

class SheetModel {
 public:
  SheetModel(std::string name, int maxRows, int maxCols);
  SheetModel(const SheetModel& other);
  SheetModel& operator=(const SheetModel& other);
  SheetModel(SheetModel&&) = default;
  SheetModel& operator=(SheetModel&&) = default;

  // Changes whenever a cell may have changed (at(), store, erase, row/column insert and
  // delete); unique across all sheets of the process, so a cache keyed by it never mistakes
  // a new sheet for an old one.
  std::uint64_t revision() const { return revision_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Size of the grid (65536 × 256 for .xls, 1048576 × 16384 for .xlsx).
  int maxRows() const { return maxRows_; }
  int maxCols() const { return maxCols_; }
  // A workbook saved in another format gets that format's grid; cells beyond it are kept
  // for the writer to refuse.
  void setGridSize(int maxRows, int maxCols) {
    maxRows_ = maxRows;
    maxCols_ = maxCols;
  }

  // The cell at (row, col), or nullptr when nothing is stored there.
  const Cell* find(int row, int col) const;
  // The cell at (row, col), created empty with the row's or column's style when missing.
  Cell& at(int row, int col);
  // Stores a cell with exactly this value and style (for readers: no row or column style is
  // looked up, and a cell past the row's last one is appended without a search).
  [[gnu::always_inline]] void store(int row, int col, CellValue&& value, StyleId style) {
    touch();
    cells_.store(row, col, std::move(value), style);
  }
  // Makes room for `rows` rows, or for `cells` cells in a row, about to be filled (for
  // readers that know it).
  void reserveRows(int rows);
  void reserveRow(int row, std::size_t cells);
  const CellValue& value(int row, int col) const;
  void setValue(int row, int col, CellValue value);
  // The cell's own style, else the row's, else the column's, else 0.
  StyleId styleAt(int row, int col) const;
  void setStyle(int row, int col, StyleId style);
  // Removes the cell's value and style.
  void erase(int row, int col);

  // The highest row / column holding a stored cell (value or style); 0 when none.
  int lastRow() const;
  int lastCol() const;
  // Last non-empty value, searching up column col from the bottom (End(xlUp)); 1 when none.
  int lastRowWithValue(int col) const;

  // Visits stored cells in row order, then column order: f(row, col, const Cell&).
  template <typename F>
  void forEachCell(F&& f) const {
    for (int r = 1; r <= cells_.rowCount(); ++r) {
      for (const auto& entry : cells_.row(r)) f(r, entry.col, entry.cell);
    }
  }
  // Stored cells of one row, in column order.
  template <typename F>
  void forEachCellInRow(int row, F&& f) const {
    for (const auto& entry : cells_.row(row)) f(entry.col, entry.cell);
  }

  const std::map<int, ColumnInfo>& columns() const { return columns_; }
  ColumnInfo& column(int col) { return columns_[col]; }
  const ColumnInfo* findColumn(int col) const;
  const std::map<int, RowInfo>& rowInfos() const { return rowInfos_; }
  RowInfo& rowInfo(int row) { return rowInfos_[row]; }
  const RowInfo* findRowInfo(int row) const;
  double defaultColumnWidth() const { return defaultColumnWidth_; }
  void setDefaultColumnWidth(double width) { defaultColumnWidth_ = width; }
  double defaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(double height) { defaultRowHeight_ = height; }

  std::vector<CellRange>& merges() { return merges_; }
  const std::vector<CellRange>& merges() const { return merges_; }

  PageSetup& pageSetup() { return pageSetup_; }
  const PageSetup& pageSetup() const { return pageSetup_; }
  bool displayGridlines() const { return displayGridlines_; }
  void setDisplayGridlines(bool on) { displayGridlines_ = on; }

  // Whole-row and whole-column insert and delete: values, styles, row/column formats,
  // merges, print titles and print area move with them.
  void insertRows(int at, int count);
  void deleteRows(int at, int count);
  // Deletes every row listed (ascending, no repeats) in one pass, as deleting each of them
  // one after another from the bottom up would leave the sheet.
  void deleteRowList(const std::vector<int>& rows);
  void insertColumns(int at, int count);
  void deleteColumns(int at, int count);

 private:
  // The high half of a revision is the sheet's serial number, the low half counts changes.
  void touch() { ++revision_; }
  static std::uint64_t newSerial();

  std::string name_;
  std::uint64_t revision_ = 0;
  int maxRows_;
  int maxCols_;
  CellStore cells_;
  std::map<int, ColumnInfo> columns_;
  std::map<int, RowInfo> rowInfos_;
  double defaultColumnWidth_ = kDefaultColumnWidth;
  double defaultRowHeight_ = 13.5;
  std::vector<CellRange> merges_;
  PageSetup pageSetup_;
  bool displayGridlines_ = true;
};

}  // namespace spreadsheet
