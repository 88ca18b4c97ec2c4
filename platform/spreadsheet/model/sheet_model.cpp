/*
 * Keeps one sheet's cells, formats, merges and page set-up consistent under edits. Each
 * cell-changing call bumps the revision through touch() before acting. The row and column inserts
 * and deletes hand the cells to the cell store, then rebuild the row or column format maps,
 * merges, print titles, print area and row breaks through the shared helpers shiftIndex,
 * shiftSpan, shiftMap and moveRowBreaks.
 */
#include "platform/spreadsheet/model/sheet_model.h"

#include <algorithm>
#include <atomic>

namespace spreadsheet {
namespace {

// value() returns a reference to this shared empty value for a missing cell, so no temporary is
// needed.
const CellValue kEmpty;

// Shifts a position at or after `at` by `delta`; positions inside a deleted band
// (at <= p < at - delta for a negative delta) are reported as removed.
bool shiftIndex(int& p, int at, int delta) {
  if (p < at) return true;
  // For at = 3 and delta = −2, rows 3 and 4 are removed and row 5 becomes 3.
  if (delta < 0 && p < at - delta) return false;
  p += delta;
  return true;
}

// Moves a span [first, last] for an insert (delta > 0) or delete (delta < 0) at `at`.
// Returns false when the whole span is deleted.
bool shiftSpan(int& first, int& last, int at, int delta) {
  if (delta > 0) {
    // An insert at a span's first row moves the whole span; an insert inside it grows the span.
    if (first >= at) first += delta;
    if (last >= at) last += delta;
    return true;
  }
  const int count = -delta;
  const int delFirst = at, delLast = at + count - 1;
  if (last < delFirst) return true;
  if (first > delLast) {
    first -= count;
    last -= count;
    return true;
  }
  // For span 2..6 and a delete of 4..5: two rows kept before and one after, giving 2..4. For span
  // 5..8 and a delete of 4..6: 0 before and 2 after, giving 4..5.
  const int keptBefore = std::max(0, delFirst - first);
  const int keptAfter = std::max(0, last - delLast);
  if (keptBefore + keptAfter == 0) return false;
  first = std::min(first, delFirst);
  last = first + keptBefore + keptAfter - 1;
  return true;
}

template <typename Info>
void shiftMap(std::map<int, Info>& infos, int at, int delta) {
  // The keys change, so the entries go into a new map; an entry in a deleted band is dropped.
  std::map<int, Info> moved;
  for (auto& [index, info] : infos) {
    int p = index;
    if (shiftIndex(p, at, delta)) moved.emplace(p, std::move(info));
  }
  infos.swap(moved);
}

// Manual page breaks move with the row they stand before; a break whose row is deleted
// stands before the row that takes its place. `newRow` gives each row's new number.
template <typename NewRow>
void moveRowBreaks(std::vector<int>& breaks, int maxRows, NewRow newRow) {
  std::vector<int> moved;
  for (const int row : breaks) {
    const int r = newRow(row);
    // A break moved onto row 1 or past the grid is dropped, and a break landing where the last one
    // kept did is kept once.
    if (r > 1 && r <= maxRows && (moved.empty() || moved.back() != r)) moved.push_back(r);
  }
  breaks.swap(moved);
}

std::atomic<std::uint64_t> nextSerial{1};

// The style an empty cell shows: its row's, else its column's, else 0.
StyleId lineStyle(const SheetModel& sheet, int row, int col) {
  if (const RowInfo* info = sheet.findRowInfo(row); info && info->style != 0) return info->style;
  if (const ColumnInfo* info = sheet.findColumn(col)) return info->style;
  return 0;
}

}  // namespace

std::uint64_t SheetModel::newSerial() {
  // The serial fills the high 32 bits, leaving the low half for touch() to count changes.
  return nextSerial.fetch_add(1, std::memory_order_relaxed) << 32;
}

SheetModel::SheetModel(std::string name, int maxRows, int maxCols)
    : name_(std::move(name)), revision_(newSerial()), maxRows_(maxRows), maxCols_(maxCols) {}

// A copy gets a fresh serial, so a cache keyed by the original's revision never takes the copy for
// it.
SheetModel::SheetModel(const SheetModel& other)
    : name_(other.name_),
      revision_(newSerial()),
      maxRows_(other.maxRows_),
      maxCols_(other.maxCols_),
      cells_(other.cells_),
      columns_(other.columns_),
      rowInfos_(other.rowInfos_),
      defaultColumnWidth_(other.defaultColumnWidth_),
      defaultRowHeight_(other.defaultRowHeight_),
      merges_(other.merges_),
      pageSetup_(other.pageSetup_),
      displayGridlines_(other.displayGridlines_) {}

SheetModel& SheetModel::operator=(const SheetModel& other) {
  if (this != &other) {
    // Copying then moving keeps the fresh serial of the copy constructor, rather than the other
    // sheet's revision.
    SheetModel copy(other);
    *this = std::move(copy);
  }
  return *this;
}

const Cell* SheetModel::find(int row, int col) const {
  return cells_.find(row, col);
}

Cell& SheetModel::at(int row, int col) {
  // The revision changes even when the cell already exists, because the caller gets a reference it
  // may write through.
  touch();
  if (Cell* cell = cells_.find(row, col)) return *cell;
  return cells_.put(row, col, Cell{{}, lineStyle(*this, row, col)});
}

void SheetModel::reserveRows(int rows) {
  cells_.reserveRows(std::min(rows, maxRows_));
}

void SheetModel::reserveRow(int row, std::size_t cells) {
  cells_.reserveRow(row, cells);
}

const CellValue& SheetModel::value(int row, int col) const {
  const Cell* cell = find(row, col);
  return cell ? cell->value : kEmpty;
}

void SheetModel::setValue(int row, int col, CellValue value) {
  // Setting an empty value where no cell is stored creates nothing.
  if (value.isEmpty() && !find(row, col)) return;
  at(row, col).value = std::move(value);
}

StyleId SheetModel::styleAt(int row, int col) const {
  if (const Cell* cell = find(row, col)) return cell->style;
  return lineStyle(*this, row, col);
}

void SheetModel::setStyle(int row, int col, StyleId style) {
  at(row, col).style = style;
}

void SheetModel::erase(int row, int col) {
  touch();
  cells_.erase(row, col);
}

int SheetModel::lastRow() const {
  return cells_.lastRow();
}

int SheetModel::lastCol() const {
  return cells_.lastCol();
}

int SheetModel::lastRowWithValue(int col) const {
  // Scans every row from the store's last row up, one lookup per row.
  for (int r = cells_.rowCount(); r >= 1; --r) {
    const Cell* cell = find(r, col);
    if (cell && !cell->value.isEmpty()) return r;
  }
  return 1;
}

const ColumnInfo* SheetModel::findColumn(int col) const {
  auto it = columns_.find(col);
  return it == columns_.end() ? nullptr : &it->second;
}

const RowInfo* SheetModel::findRowInfo(int row) const {
  auto it = rowInfos_.find(row);
  return it == rowInfos_.end() ? nullptr : &it->second;
}

void SheetModel::insertRows(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  // The store is given the grid size so that cells pushed past the last row leave the sheet.
  cells_.insertRows(at, count, maxRows_);
  shiftMap(rowInfos_, at, count);
  // Row formats pushed past the last row leave the sheet, as their cells do.
  rowInfos_.erase(rowInfos_.upper_bound(maxRows_), rowInfos_.end());
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    // A merge pushed past the last row is dropped rather than clipped.
    if (shiftSpan(m.first.row, m.last.row, at, count) && m.last.row <= maxRows_) kept.push_back(m);
  }
  merges_.swap(kept);
  // Print titles and print area are only shifted here: an insert never empties a span.
  if (auto& titles = pageSetup_.printTitleRows) shiftSpan(titles->first, titles->last, at, count);
  if (auto& area = pageSetup_.printArea) shiftSpan(area->first.row, area->last.row, at, count);
  moveRowBreaks(pageSetup_.rowBreaks, maxRows_,
                [&](int row) { return row >= at ? row + count : row; });
}

void SheetModel::deleteRows(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  cells_.deleteRows(at, count);
  shiftMap(rowInfos_, at, -count);
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    // A merge shrunk to a single cell is no longer a merge and is dropped.
    if (shiftSpan(m.first.row, m.last.row, at, -count) &&
        (m.first.row != m.last.row || m.first.col != m.last.col)) {
      kept.push_back(m);
    }
  }
  merges_.swap(kept);
  if (auto& titles = pageSetup_.printTitleRows) {
    if (!shiftSpan(titles->first, titles->last, at, -count)) titles.reset();
  }
  if (auto& area = pageSetup_.printArea) {
    if (!shiftSpan(area->first.row, area->last.row, at, -count)) area.reset();
  }
  moveRowBreaks(pageSetup_.rowBreaks, maxRows_,
                [&](int row) { return row < at ? row : std::max(at, row - count); });
}

void SheetModel::deleteRowList(const std::vector<int>& rows) {
  if (rows.empty()) return;
  touch();
  // How many of the deleted rows lie above `row`; a kept row moves up by as many.
  auto deletedAbove = [&](int row) {
    // Rows strictly above `row`, found by binary search, so `rows` must be sorted.
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
  };
  auto deletedUpTo = [&](int row) {
    // Rows at or above `row`, so a deleted last row pulls the span's end up past it.
    return static_cast<int>(std::upper_bound(rows.begin(), rows.end(), row) - rows.begin());
  };
  // A span keeps its rows that survive; false when none does.
  auto shrink = [&](int& first, int& last) {
    // With rows {3, 5} deleted, span 2..5 becomes 2..3, and span 3..3 gives 3..2, meaning nothing
    // survives.
    const int newFirst = first - deletedAbove(first);
    const int newLast = last - deletedUpTo(last);
    first = newFirst;
    last = newLast;
    return newLast >= newFirst;
  };

  cells_.deleteRowList(rows);

  std::map<int, RowInfo> moved;
  for (auto& [row, info] : rowInfos_) {
    if (!std::binary_search(rows.begin(), rows.end(), row)) {
      // Kept rows keep their order after renumbering, so each goes in at the end of the new map.
      moved.emplace_hint(moved.end(), row - deletedAbove(row), std::move(info));
    }
  }
  rowInfos_.swap(moved);
  std::vector<CellRange> keptMerges;
  for (CellRange m : merges_) {
    if (shrink(m.first.row, m.last.row) &&
        (m.first.row != m.last.row || m.first.col != m.last.col)) {
      keptMerges.push_back(m);
    }
  }
  merges_.swap(keptMerges);
  if (auto& titles = pageSetup_.printTitleRows) {
    if (!shrink(titles->first, titles->last)) titles.reset();
  }
  if (auto& area = pageSetup_.printArea) {
    if (!shrink(area->first.row, area->last.row)) area.reset();
  }
  // A break on a deleted row lands on the row that moves into its place: with {3, 5} deleted, a
  // break at 5 goes to 4, where row 6 now sits.
  moveRowBreaks(pageSetup_.rowBreaks, maxRows_, [&](int row) { return row - deletedAbove(row); });
}

void SheetModel::insertColumns(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  cells_.insertColumns(at, count, maxCols_);
  shiftMap(columns_, at, count);
  // Column formats pushed past the last column leave the sheet, as their cells do (a .xls
  // export often formats every column up to the 256th).
  columns_.erase(columns_.upper_bound(maxCols_), columns_.end());
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    if (shiftSpan(m.first.col, m.last.col, at, count) && m.last.col <= maxCols_) kept.push_back(m);
  }
  merges_.swap(kept);
  // Only rows carry print titles here, so only the print area moves with columns.
  if (auto& area = pageSetup_.printArea) shiftSpan(area->first.col, area->last.col, at, count);
}

void SheetModel::deleteColumns(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  cells_.deleteColumns(at, count);
  shiftMap(columns_, at, -count);
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    if (shiftSpan(m.first.col, m.last.col, at, -count) &&
        (m.first.row != m.last.row || m.first.col != m.last.col)) {
      kept.push_back(m);
    }
  }
  merges_.swap(kept);
  if (auto& area = pageSetup_.printArea) {
    // A print area whose columns are all deleted is removed.
    if (!shiftSpan(area->first.col, area->last.col, at, -count)) area.reset();
  }
}

}  // namespace spreadsheet
