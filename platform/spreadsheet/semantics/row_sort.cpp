/*
 * Sorts a block's rows by first reading each row's key values and then stable-sorting a list of
 * row indices. Nothing is moved until the new order is known. One TextCollator turns every text
 * into a collation byte string up front, so the comparisons never read the sheet. The cells are
 * then moved in three passes: copy out, erase, write back. Every row's cells are taken before any
 * row is overwritten.
 */
#include "platform/spreadsheet/semantics/row_sort.h"

#include <algorithm>
#include <numeric>

namespace sheetapp {
namespace {

using spreadsheet::Cell;
using spreadsheet::CellValue;

// The value's class in ascending order; blanks sort last in both directions.
enum Rank { kNumber = 0, kText = 1, kBoolean = 2, kError = 3, kBlank = 4 };

// One row's value under one key. Rank chooses whether `number` or `collation` is the one compared.
struct KeyValue {
  Rank rank = kBlank;
  double number = 0;      // numbers, booleans (0/1), errors (code)
  std::string collation;  // texts
};

KeyValue keyOf(const CellValue& v, const TextCollator& collator) {
  switch (v.type()) {
    case CellValue::Type::Empty:
      return {kBlank};
    case CellValue::Type::Number:
      return {kNumber, v.asNumber()};
    case CellValue::Type::Text:
      return {kText, 0, collator.sortKey(v.asText())};
    case CellValue::Type::Boolean:
      return {kBoolean, v.asBoolean() ? 1.0 : 0.0};
    case CellValue::Type::Error:
      return {kError, static_cast<double>(v.asError())};
  }
  return {kBlank};
}

// <0, 0, >0 in ascending order of non-blank values.
int compareAscending(const KeyValue& a, const KeyValue& b) {
  // Values of different classes order by rank alone, so any number sorts before any text.
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  if (a.rank == kText) return a.collation.compare(b.collation);
  return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

}  // namespace

void sortRows(spreadsheet::SheetModel& sheet, const spreadsheet::CellRange& block,
              const std::vector<SortKey>& keys, const SortOptions& options) {
  const int firstRow = block.first.row;
  // The block is clipped to the sheet's last row, so empty rows below the data are not sorted in.
  const int lastRow = std::min(block.last.row, sheet.lastRow());
  // A block of a single row, or no keys, leaves the sheet unchanged.
  if (lastRow <= firstRow || keys.empty()) return;
  const int count = lastRow - firstRow + 1;
  const TextCollator collator(options.matchCase, options.chineseOrder);

  std::vector<std::vector<KeyValue>> rowKeys(count);
  for (int i = 0; i < count; ++i) {
    for (const SortKey& key : keys) {
      rowKeys[i].push_back(keyOf(sheet.value(firstRow + i, key.column), collator));
    }
  }
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const KeyValue& x = rowKeys[a][k];
      const KeyValue& y = rowKeys[b][k];
      // Blanks are settled before the direction applies. With one blank, the result is true only
      // when y is the blank, so blanks come last ascending or descending. Two blanks go on to the
      // next key.
      if (x.rank == kBlank || y.rank == kBlank) {
        if (x.rank != y.rank) return y.rank == kBlank;
        continue;
      }
      const int c = compareAscending(x, y);
      // Descending reverses only non-blank comparisons. A number before a text when ascending
      // becomes the text before the number.
      if (c != 0) return keys[k].descending ? c > 0 : c < 0;
    }
    return false;
  });

  // Take every stored cell of the block out, then put each row back at its new place.
  std::vector<std::vector<std::pair<int, Cell>>> taken(count);
  for (int i = 0; i < count; ++i) {
    sheet.forEachCellInRow(firstRow + i, [&](int col, const Cell& cell) {
      if (col >= block.first.col && col <= block.last.col) taken[i].emplace_back(col, cell);
    });
  }
  for (int i = 0; i < count; ++i) {
    for (const auto& [col, cell] : taken[i]) sheet.erase(firstRow + i, col);
  }
  for (int i = 0; i < count; ++i) {
    // Row firstRow + i receives the cells taken from original row firstRow + order[i]. Columns
    // outside the block were never taken and stay put.
    for (auto& [col, cell] : taken[order[i]]) sheet.at(firstRow + i, col) = std::move(cell);
  }
}

}  // namespace sheetapp
