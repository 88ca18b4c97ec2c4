#pragma once
// Where the data of a sheet ends, as every step finds it: by the last non-empty cell of the
// column (or row) its layout names.

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace steps {

// The row of the last non-empty cell of `column`, searched upward from the sheet's bottom row
// (End(xlUp)); 1 for an empty column.
int 最后行号(const sheetapp::Worksheet& sheet, int column);

// The column of the last non-empty cell of `row`, searched leftward from the sheet's last
// column (End(xlToLeft)); 1 for an empty row.
int 最后列号(const sheetapp::Worksheet& sheet, int row);

}  // namespace steps
