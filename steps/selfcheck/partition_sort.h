#pragma once
// The partition sort of the self-check rows, over any ranking of cell values, with the guard
// that keeps it n log n on every order.
//
// It partitions with the middle row as pivot, swapping whole rows, as long as partitioning
// behaves: on random orders it never stops doing so, and the rows end exactly where the
// partition steps leave them. Some orders that exports really have (distinct variances
// sorted descending with one 0 in the middle, organ-pipe) make each partition peel off a
// row or two, which would be quadratic. So after a depth of three times log2 of the row
// count, a range is sorted by a stable merge sort of the same ranking instead; on such
// orders rows that rank equal may end in another order than plain partitioning would give.

#include <algorithm>
#include <bit>
#include <exception>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/spreadsheet/api/value_table.h"

namespace steps::partition_sort {

// Partition levels per doubling of the rows before a range is handed to the merge sort.
inline constexpr int kLevelsPerDoubling = 3;

inline void swapRows(sheetapp::ValueTable& table, int a, int b) {
  for (int c = 1; c <= table.Columns(); ++c) std::swap(table(a, c), table(b, c));
}

// Sorts rows lo to hi by column c, equal rows in the order they stand: the rows' order is
// found on their numbers, then the rows are moved once.
template <typename Rank>
void mergeSort(sheetapp::ValueTable& table, int c, int lo, int hi, Rank rank) {
  std::vector<int> order(hi - lo + 1);
  std::iota(order.begin(), order.end(), lo);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rank(table(a, c), table(b, c)) < 0; });
  const int columns = table.Columns();
  std::vector<spreadsheet::CellValue> moved;
  moved.reserve(order.size() * columns);
  for (int row : order) {
    for (int k = 1; k <= columns; ++k) moved.push_back(std::move(table(row, k)));
  }
  auto next = moved.begin();
  for (int row = lo; row <= hi; ++row) {
    for (int k = 1; k <= columns; ++k) table(row, k) = std::move(*next++);
  }
}

// For each pair of rows i < j, swaps them when row i ranks after row j.
template <typename Rank>
void exchangeSort(sheetapp::ValueTable& table, int c, int lo, int hi, Rank rank) {
  for (int i = lo; i < hi; ++i) {
    for (int j = i + 1; j <= hi; ++j) {
      if (rank(table(i, c), table(j, c)) > 0) swapRows(table, i, j);
    }
  }
}

// Each turn partitions lo..hi, sorts the smaller part by a call and goes on with the larger
// one here, so the stack stays below log2 of the rows; the parts are disjoint, so the rows
// end as plain recursion leaves them. A part whose partition fails is sorted by
// exchangeSort instead.
template <typename Rank>
void partitionSort(sheetapp::ValueTable& table, int c, int lo, int hi, Rank rank, int levelsLeft) {
  while (lo < hi) {
    if (levelsLeft-- == 0) {
      mergeSort(table, c, lo, hi, rank);
      return;
    }
    try {
      int i = lo, j = hi;
      const spreadsheet::CellValue pivot = table((lo + hi) / 2, c);
      while (i <= j) {
        while (i < hi && rank(table(i, c), pivot) < 0) ++i;
        while (j > lo && rank(table(j, c), pivot) > 0) --j;
        if (i <= j) {
          swapRows(table, i, j);
          ++i;
          --j;
        }
      }
      if (j - lo < hi - i) {
        if (lo < j) partitionSort(table, c, lo, j, rank, levelsLeft);
        lo = i;
      } else {
        if (i < hi) partitionSort(table, c, i, hi, rank, levelsLeft);
        hi = j;
      }
    } catch (const std::exception&) {
      exchangeSort(table, c, lo, hi, rank);
      return;
    }
  }
}

// Rows lo to hi of the table by column c, ranked by `rank(a, b)`: below 0 when a goes first.
template <typename Rank>
void sortRows(sheetapp::ValueTable& table, int c, int lo, int hi, Rank rank) {
  if (lo >= hi) return;
  const int levels = kLevelsPerDoubling * std::bit_width(static_cast<unsigned>(hi - lo + 1));
  partitionSort(table, c, lo, hi, rank, levels);
}

}  // namespace steps::partition_sort
