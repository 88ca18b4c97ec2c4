#include "platform/spreadsheet/model/sheet_model.h"

#include <algorithm>
#include <atomic>

namespace spreadsheet {
namespace {

const CellValue kEmpty;

// Shifts a position at or after `at` by `delta`; positions inside a deleted band
// (at <= p < at - delta for a negative delta) are reported as removed.
bool shiftIndex(int& p, int at, int delta) {
  if (p < at) return true;
  if (delta < 0 && p < at - delta) return false;
  p += delta;
  return true;
}

// Moves a span [first, last] for an insert (delta > 0) or delete (delta < 0) at `at`.
// Returns false when the whole span is deleted.
bool shiftSpan(int& first, int& last, int at, int delta) {
  if (delta > 0) {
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
  const int keptBefore = std::max(0, delFirst - first);
  const int keptAfter = std::max(0, last - delLast);
  if (keptBefore + keptAfter == 0) return false;
  first = std::min(first, delFirst);
  last = first + keptBefore + keptAfter - 1;
  return true;
}

template <typename Info>
void shiftMap(std::map<int, Info>& infos, int at, int delta) {
  std::map<int, Info> moved;
  for (auto& [index, info] : infos) {
    int p = index;
    if (shiftIndex(p, at, delta)) moved.emplace(p, std::move(info));
  }
  infos.swap(moved);
}

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

std::uint64_t SheetModel::newSerial() {
  return nextSerial.fetch_add(1, std::memory_order_relaxed) << 32;
}

SheetModel::SheetModel(std::string name, int maxRows, int maxCols)
    : name_(std::move(name)), revision_(newSerial()), maxRows_(maxRows), maxCols_(maxCols) {}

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
    SheetModel copy(other);
    *this = std::move(copy);
  }
  return *this;
}

const Cell* SheetModel::find(int row, int col) const {
  if (row < 1 || row > static_cast<int>(cells_.rows.size())) return nullptr;
  const Row& r = cells_.rows[row - 1];
  auto it =
      std::lower_bound(r.begin(), r.end(), col, [](const Entry& e, int c) { return e.col < c; });
  return (it != r.end() && it->col == col) ? &it->cell : nullptr;
}

SheetModel::Row& SheetModel::rowInArena(int row) {
  Row& r = cells_.rows[row - 1];
  if (r.capacity() == 0 && cells_.arena && r.get_allocator().arena() != cells_.arena.get()) {
    r = Row(CellAllocator<Entry>(cells_.arena.get()));
  }
  return r;
}

SheetModel::Row& SheetModel::rowToFill(int row) {
  touch();
  if (row > static_cast<int>(cells_.rows.size())) cells_.rows.resize(row);
  Row& r = rowInArena(row);
  // Rows of a sheet are mostly alike in width: sizing a new row like the one above saves
  // the slack of repeated growth (a large part of the memory per cell).
  if (r.empty() && row > 1) r.reserve(cells_.rows[row - 2].size());
  return r;
}

Cell& SheetModel::at(int row, int col) {
  Row& r = rowToFill(row);
  if (r.empty() || r.back().col < col) {
    r.push_back({col, Cell{{}, styleAt(row, col)}});
    return r.back().cell;
  }
  auto it =
      std::lower_bound(r.begin(), r.end(), col, [](const Entry& e, int c) { return e.col < c; });
  if (it != r.end() && it->col == col) return it->cell;
  const StyleId style = styleAt(row, col);
  return r.insert(it, {col, Cell{{}, style}})->cell;
}

void SheetModel::storeSlowly(int row, int col, CellValue&& value, StyleId style) {
  Row& r = rowToFill(row);
  if (r.empty() || r.back().col < col) {
    r.push_back({col, Cell{std::move(value), style}});
    return;
  }
  auto it =
      std::lower_bound(r.begin(), r.end(), col, [](const Entry& e, int c) { return e.col < c; });
  if (it != r.end() && it->col == col) {
    it->cell = Cell{std::move(value), style};
  } else {
    r.insert(it, {col, Cell{std::move(value), style}});
  }
}

void SheetModel::reserveRows(int rows) {
  if (rows > static_cast<int>(cells_.rows.size())) cells_.rows.reserve(std::min(rows, maxRows_));
}

void SheetModel::reserveRow(int row, std::size_t cells) {
  if (row < 1) return;
  if (row > static_cast<int>(cells_.rows.size())) cells_.rows.resize(row);
  rowInArena(row).reserve(cells);
}

const CellValue& SheetModel::value(int row, int col) const {
  const Cell* cell = find(row, col);
  return cell ? cell->value : kEmpty;
}

void SheetModel::setValue(int row, int col, CellValue value) {
  if (value.isEmpty() && !find(row, col)) return;
  at(row, col).value = std::move(value);
}

StyleId SheetModel::styleAt(int row, int col) const {
  if (const Cell* cell = find(row, col)) return cell->style;
  if (const RowInfo* info = findRowInfo(row); info && info->style != 0) return info->style;
  if (const ColumnInfo* info = findColumn(col)) return info->style;
  return 0;
}

void SheetModel::setStyle(int row, int col, StyleId style) {
  at(row, col).style = style;
}

void SheetModel::erase(int row, int col) {
  touch();
  if (row < 1 || row > static_cast<int>(cells_.rows.size())) return;
  Row& r = cells_.rows[row - 1];
  auto it =
      std::lower_bound(r.begin(), r.end(), col, [](const Entry& e, int c) { return e.col < c; });
  if (it != r.end() && it->col == col) r.erase(it);
}

int SheetModel::lastRow() const {
  for (int r = static_cast<int>(cells_.rows.size()); r >= 1; --r) {
    if (!cells_.rows[r - 1].empty()) return r;
  }
  return 0;
}

int SheetModel::lastCol() const {
  int last = 0;
  for (const Row& r : cells_.rows) {
    if (!r.empty()) last = std::max(last, r.back().col);
  }
  return last;
}

int SheetModel::lastRowWithValue(int col) const {
  for (int r = static_cast<int>(cells_.rows.size()); r >= 1; --r) {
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
  if (at <= static_cast<int>(cells_.rows.size())) {
    cells_.rows.insert(cells_.rows.begin() + (at - 1), count, Row{});
    if (static_cast<int>(cells_.rows.size()) > maxRows_) cells_.rows.resize(maxRows_);
  }
  shiftMap(rowInfos_, at, count);
  // Row formats pushed past the last row leave the sheet, as their cells do.
  rowInfos_.erase(rowInfos_.upper_bound(maxRows_), rowInfos_.end());
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    if (shiftSpan(m.first.row, m.last.row, at, count) && m.last.row <= maxRows_) kept.push_back(m);
  }
  merges_.swap(kept);
  if (auto& titles = pageSetup_.printTitleRows) shiftSpan(titles->first, titles->last, at, count);
  if (auto& area = pageSetup_.printArea) shiftSpan(area->first.row, area->last.row, at, count);
}

void SheetModel::deleteRows(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  const int size = static_cast<int>(cells_.rows.size());
  if (at <= size) {
    const int end = std::min(size, at - 1 + count);
    cells_.rows.erase(cells_.rows.begin() + (at - 1), cells_.rows.begin() + end);
  }
  shiftMap(rowInfos_, at, -count);
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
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
}

void SheetModel::deleteRowList(const std::vector<int>& rows) {
  if (rows.empty()) return;
  touch();
  // How many of the deleted rows lie above `row`; a kept row moves up by as many.
  auto deletedAbove = [&](int row) {
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
  };
  auto deletedUpTo = [&](int row) {
    return static_cast<int>(std::upper_bound(rows.begin(), rows.end(), row) - rows.begin());
  };
  // A span keeps its rows that survive; false when none does.
  auto shrink = [&](int& first, int& last) {
    const int newFirst = first - deletedAbove(first);
    const int newLast = last - deletedUpTo(last);
    first = newFirst;
    last = newLast;
    return newLast >= newFirst;
  };

  auto& stored = cells_.rows;
  std::size_t next = 0, kept = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (next < rows.size() && rows[next] == static_cast<int>(i) + 1) {
      ++next;
      continue;
    }
    if (kept != i) stored[kept] = std::move(stored[i]);
    ++kept;
  }
  stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(kept), stored.end());

  std::map<int, RowInfo> moved;
  for (auto& [row, info] : rowInfos_) {
    if (!std::binary_search(rows.begin(), rows.end(), row)) {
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
}

void SheetModel::insertColumns(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  for (Row& r : cells_.rows) {
    for (Entry& e : r) {
      if (e.col >= at) e.col += count;
    }
    while (!r.empty() && r.back().col > maxCols_) r.pop_back();
  }
  shiftMap(columns_, at, count);
  // Column formats pushed past the last column leave the sheet, as their cells do (a .xls
  // export often formats every column up to the 256th).
  columns_.erase(columns_.upper_bound(maxCols_), columns_.end());
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    if (shiftSpan(m.first.col, m.last.col, at, count) && m.last.col <= maxCols_) kept.push_back(m);
  }
  merges_.swap(kept);
  if (auto& area = pageSetup_.printArea) shiftSpan(area->first.col, area->last.col, at, count);
}

void SheetModel::deleteColumns(int at, int count) {
  if (count <= 0 || at < 1) return;
  touch();
  for (Row& r : cells_.rows) {
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const Entry& e) { return e.col >= at && e.col < at + count; }),
            r.end());
    for (Entry& e : r) {
      if (e.col >= at + count) e.col -= count;
    }
  }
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
    if (!shiftSpan(area->first.col, area->last.col, at, -count)) area.reset();
  }
}

}  // namespace spreadsheet
