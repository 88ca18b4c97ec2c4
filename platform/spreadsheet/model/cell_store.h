#pragma once
// The stored cells of one sheet: a row table, each row its cells sorted by column. Where the
// memory under the rows comes from is the store's own business (cell_store.cpp).
//
// Not thread-safe: a sheet is changed by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {

struct Cell {
  CellValue value;
  StyleId style = 0;
};

class CellStore {
 public:
  struct Entry {
    int col;
    Cell cell;
  };

  CellStore();
  ~CellStore();
  CellStore(const CellStore& other);
  CellStore& operator=(const CellStore& other);
  CellStore(CellStore&& other) noexcept;
  CellStore& operator=(CellStore&& other) noexcept;

  // Rows 1 to rowCount() may hold cells; the rows after it hold none.
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The cells of a row (1-based), in column order; empty for a row outside the table.
  std::span<const Entry> row(int row) const {
    if (row < 1 || row > rowCount()) return {};
    const Row& r = rows_[row - 1];
    return {r.cells, r.size};
  }
  // The cell at (row, col), or nullptr when nothing is stored there.
  const Cell* find(int row, int col) const;
  Cell* find(int row, int col) {
    return const_cast<Cell*>(static_cast<const CellStore*>(this)->find(row, col));
  }
  // Stores `cell` at (row, col), replacing what is there; the stored cell.
  Cell& put(int row, int col, Cell&& cell);
  // The same for readers, whose cells mostly arrive in order: a cell past the row's last one
  // goes in without a search or a call while the row has room.
  [[gnu::always_inline]] void store(int row, int col, CellValue&& value, StyleId style) {
    if (row >= 1 && row <= rowCount()) {
      Row& r = rows_[row - 1];
      if (r.size < r.capacity && (r.size == 0 || r.cells[r.size - 1].col < col)) {
        new (r.cells + r.size) Entry{col, Cell{std::move(value), style}};
        ++r.size;
        return;
      }
    }
    put(row, col, Cell{std::move(value), style});
  }
  // Removes the cell at (row, col), if any.
  void erase(int row, int col);

  // Makes room for `rows` rows, or for `cells` cells in a row, about to be filled.
  void reserveRows(int rows);
  void reserveRow(int row, std::size_t cells);

  // Whole rows and columns: cells at or after `at` move by `count`; cells pushed past
  // `maxRows` or `maxCols` are dropped.
  void insertRows(int at, int count, int maxRows);
  void deleteRows(int at, int count);
  // Deletes the listed rows (ascending, from 1) in one pass; the rows below move up.
  void deleteRowList(const std::vector<int>& rows);
  void insertColumns(int at, int count, int maxCols);
  void deleteColumns(int at, int count);

  // The highest row / column holding a cell; 0 when none.
  int lastRow() const;
  int lastCol() const;

 private:
  // A row's cells live in the store's memory; the row does not own them on its own.
  struct Row {
    Entry* cells = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
  };
  class Memory;

  // The row, created when missing, with room for one more cell.
  Row& rowWithRoom(int row);
  void grow(Row& r, std::size_t capacity);
  void release(Row& r) noexcept;
  void clear() noexcept;
  Memory& memory();

  std::vector<Row> rows_;  // index row - 1
  std::unique_ptr<Memory> memory_;
};

}  // namespace spreadsheet
