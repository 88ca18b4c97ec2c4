#pragma once
// The order of the self-check rows by their variance quantity: shortfalls first, the largest
// first, then surpluses from the smallest up, then zeros, blanks and texts. The program's
// own partition sort over a block of cell values, and the zero test of the row removal.

#include "platform/spreadsheet/api/value_table.h"
#include "platform/spreadsheet/types/cell_value.h"

namespace steps {

// 1 for a number below 0, 2 for a number above 0, 3 for anything else (zero, empty, a text
// that is no number, an error). A text that reads as a number counts as that number.
int 盈亏值分类(const spreadsheet::CellValue& value);

// Below 0 when a goes before b, above 0 when after, 0 when they rank equal; never fails.
int 比较盈亏值(const spreadsheet::CellValue& a, const spreadsheet::CellValue& b);

// Reorders rows lo to hi of the table (from 1) by column c: a partition sort with the middle
// row as pivot that swaps whole rows (partition_sort.h). Equal rows end where the partition
// steps leave them, except on orders that would make it quadratic, where a stable merge sort
// takes over below a depth limit; a part whose partition fails is sorted by 交换排序.
void 快速排序(sheetapp::ValueTable& table, int c, int lo, int hi);

// The fallback: for each pair of rows i < j, swaps them when row i ranks after row j.
void 交换排序(sheetapp::ValueTable& table, int c, int lo, int hi);

// True when the value is a number equal to 0, an empty cell included; false otherwise, also
// for error values.
bool 是否零值(const spreadsheet::CellValue& value);

}  // namespace steps
