/*
 * Keeps a sheet's cells in a vector of rows, each row a block of Entry sorted by column, with the
 * blocks taken from an arena made on first use. Lookups binary-search a row, and put() inserts in
 * place by shifting the tail. Whole-row edits move Row headers within the vector, while column
 * edits rewrite col inside each row. A block goes back to the arena with the byte size it was
 * taken with (capacity times sizeof(Entry)), so capacity must always match the block.
 */
#include "platform/spreadsheet/model/cell_store.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/spreadsheet/model/detail/cell_arena.h"

namespace spreadsheet {

// The rows' cells come from an arena of the store's own: a sheet of a million cells fills
// tens of megabytes at once, and blocks carved from a few chunks cost less than as many
// heap allocations. The arena starts small, so a sheet of a few rows stays small.
class CellStore::Memory : public detail::CellArena {};

namespace {

using Entry = CellStore::Entry;

// Columns in a row are sorted and unique, so the first entry whose col is not below `col` is the
// only candidate.
Entry* lowerBound(Entry* first, Entry* last, int col) {
  return std::lower_bound(first, last, col, [](const Entry& e, int c) { return e.col < c; });
}

}  // namespace

CellStore::CellStore() = default;

CellStore::~CellStore() {
  clear();
}

// The copy gets its own arena, made by grow() through memory(), and sizes each row exactly to its
// cells; empty rows take no memory.
CellStore::CellStore(const CellStore& other) {
  rows_.resize(other.rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& from = other.rows_[i];
    if (from.size == 0) continue;
    Row& to = rows_[i];
    grow(to, from.size);
    std::uninitialized_copy(from.cells, from.cells + from.size, to.cells);
    to.size = from.size;
  }
}

CellStore& CellStore::operator=(const CellStore& other) {
  if (this != &other) {
    // Copy first, then move: when copying throws, *this is left unchanged.
    CellStore copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// The rows and the memory under them always travel together.
CellStore::CellStore(CellStore&& other) noexcept
    : rows_(std::move(other.rows_)), memory_(std::move(other.memory_)) {
  // A moved-from vector's state is unspecified; clearing it leaves other with no rows pointing
  // into memory it no longer has.
  other.rows_.clear();
}

CellStore& CellStore::operator=(CellStore&& other) noexcept {
  if (this != &other) {
    // Releases this store's cells and arena before taking over other's.
    clear();
    rows_ = std::move(other.rows_);
    memory_ = std::move(other.memory_);
    other.rows_.clear();
  }
  return *this;
}

void CellStore::clear() noexcept {
  for (Row& r : rows_) release(r);
  rows_.clear();
  // Rows are released before the arena is dropped, because release() hands their blocks back to
  // it.
  memory_.reset();
}

CellStore::Memory& CellStore::memory() {
  if (!memory_) memory_ = std::make_unique<Memory>();
  return *memory_;
}

void CellStore::release(Row& r) noexcept {
  if (!r.cells) return;
  // Only the first size entries were constructed; the rest of the capacity is raw memory.
  std::destroy(r.cells, r.cells + r.size);
  memory_->deallocate(r.cells, r.capacity * sizeof(Entry));
  r = Row{};
}

void CellStore::grow(Row& r, std::size_t capacity) {
  if (capacity <= r.capacity) return;
  // memory() makes the arena on the first growth.
  auto* cells = static_cast<Entry*>(memory().allocate(capacity * sizeof(Entry)));
  if (r.cells) {
    std::uninitialized_move(r.cells, r.cells + r.size, cells);
    std::destroy(r.cells, r.cells + r.size);
    memory_->deallocate(r.cells, r.capacity * sizeof(Entry));
  }
  r.cells = cells;
  r.capacity = static_cast<std::uint32_t>(capacity);
}

const Cell* CellStore::find(int row, int col) const {
  if (row < 1 || row > rowCount()) return nullptr;
  const Row& r = rows_[row - 1];
  Entry* end = r.cells + r.size;
  Entry* it = lowerBound(r.cells, end, col);
  return (it != end && it->col == col) ? &it->cell : nullptr;
}

CellStore::Row& CellStore::rowWithRoom(int row) {
  if (row > rowCount()) rows_.resize(row);
  Row& r = rows_[row - 1];
  if (r.size < r.capacity) return r;
  // Rows of a sheet are mostly alike in width: sizing a new row like the one above saves
  // the slack of repeated growth (a large part of the memory per cell).
  std::size_t capacity = r.capacity ? std::size_t{r.capacity} * 2 : 1;
  // A new row below a row of 40 cells starts with room for 40 rather than 1; a full row of 8
  // doubles to 16.
  if (r.capacity == 0 && row > 1) capacity = std::max<std::size_t>(capacity, rows_[row - 2].size);
  grow(r, capacity);
  return r;
}

Cell& CellStore::put(int row, int col, Cell&& cell) {
  Row& r = rowWithRoom(row);
  Entry* end = r.cells + r.size;
  // Appending past the row's last column skips the search, which is the usual order for readers.
  Entry* it = r.size == 0 || end[-1].col < col ? end : lowerBound(r.cells, end, col);
  if (it != end && it->col == col) {
    it->cell = std::move(cell);
    return it->cell;
  }
  if (it == end) {
    new (end) Entry{col, std::move(cell)};
  } else {
    // The last entry is move-constructed into the raw slot past the end, the rest shift up by
    // assignment, and the new cell is assigned in place: columns 1, 3, 5 with 4 put in become 1,
    // 3, 4, 5.
    new (end) Entry(std::move(end[-1]));
    std::move_backward(it, end - 1, end);
    *it = Entry{col, std::move(cell)};
  }
  ++r.size;
  return it->cell;
}

void CellStore::erase(int row, int col) {
  if (row < 1 || row > rowCount()) return;
  Row& r = rows_[row - 1];
  Entry* end = r.cells + r.size;
  Entry* it = lowerBound(r.cells, end, col);
  if (it == end || it->col != col) return;
  // Shifts the tail down one and destroys the leftover last slot; the block keeps its capacity.
  std::move(it + 1, end, it);
  std::destroy_at(end - 1);
  --r.size;
}

void CellStore::reserveRows(int rows) {
  // Reserves only the vector; no rows are created.
  if (rows > rowCount()) rows_.reserve(static_cast<std::size_t>(rows));
}

void CellStore::reserveRow(int row, std::size_t cells) {
  if (row < 1) return;
  if (row > rowCount()) rows_.resize(row);
  // grow() does nothing when the row already has room for `cells`.
  grow(rows_[row - 1], cells);
}

void CellStore::insertRows(int at, int count, int maxRows) {
  // Rows after rowCount() hold no cells, so inserting there changes nothing.
  if (at > rowCount()) return;
  // With 10 rows, inserting 2 at 5 with maxRows 11 makes 12 rows, and the old row 10, now 12, is
  // released.
  rows_.insert(rows_.begin() + (at - 1), count, Row{});
  while (rowCount() > maxRows) {
    release(rows_.back());
    rows_.pop_back();
  }
}

void CellStore::deleteRows(int at, int count) {
  if (at > rowCount()) return;
  // count is clipped at the table's end: with 10 rows, at 9 and count 5 delete rows 9 and 10.
  const int end = std::min(rowCount(), at - 1 + count);
  for (int i = at - 1; i < end; ++i) release(rows_[i]);
  rows_.erase(rows_.begin() + (at - 1), rows_.begin() + end);
}

void CellStore::deleteRowList(const std::vector<int>& rows) {
  std::size_t next = 0, kept = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    while (next < rows.size() && rows[next] < static_cast<int>(i) + 1) ++next;
    if (next < rows.size() && rows[next] == static_cast<int>(i) + 1) {
      release(rows_[i]);
      continue;
    }
    // Only the Row header is copied down; the cells stay in place, and resize() can cut the
    // trailing headers without release() because the kept copies now own those blocks.
    if (kept != i) rows_[kept] = rows_[i];
    ++kept;
  }
  rows_.resize(kept);
}

void CellStore::insertColumns(int at, int count, int maxCols) {
  for (Row& r : rows_) {
    for (Entry& e : std::span(r.cells, r.size)) {
      // Every column at or after `at` moves by the same count, so each row stays sorted and only
      // its end can pass maxCols.
      if (e.col >= at) e.col += count;
    }
    while (r.size > 0 && r.cells[r.size - 1].col > maxCols) std::destroy_at(&r.cells[--r.size]);
  }
}

void CellStore::deleteColumns(int at, int count) {
  for (Row& r : rows_) {
    Entry* end = r.cells + r.size;
    // remove_if keeps the remaining entries in order; the leftover tail is destroyed, and the
    // block keeps its capacity.
    Entry* kept = std::remove_if(r.cells, end,
                                 [&](const Entry& e) { return e.col >= at && e.col < at + count; });
    std::destroy(kept, end);
    r.size = static_cast<std::uint32_t>(kept - r.cells);
    for (Entry& e : std::span(r.cells, r.size)) {
      // Deleting 2 columns at 3 drops columns 3 and 4 and turns 5 into 3.
      if (e.col >= at + count) e.col -= count;
    }
  }
}

int CellStore::lastRow() const {
  // Rows up to rowCount() can be empty, so this scans from the bottom.
  for (int r = rowCount(); r >= 1; --r) {
    if (rows_[r - 1].size > 0) return r;
  }
  return 0;
}

int CellStore::lastCol() const {
  int last = 0;
  for (const Row& r : rows_) {
    // A row's last entry holds its highest column.
    if (r.size > 0) last = std::max(last, r.cells[r.size - 1].col);
  }
  return last;
}

}  // namespace spreadsheet
