#pragma once
// Where the data of the count-variance report ends.

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace steps {

// The largest last row among the columns `first` to `last` (letters, taken by character
// code): the report's quantity columns reach its trailer rows, so this finds the real end of
// the report. The last row of column A when anything on the way fails.
int 获取最大行号(const sheetapp::Worksheet& sheet, char first, char last);

// The column of the last non-empty cell of row 1 (1 for an empty row).
int 获取最后列号(const sheetapp::Worksheet& sheet);

}  // namespace steps
