#pragma once
// Where the data of a sheet ends, as every step finds it: by the last non-empty cell of the
// column (or row) its layout names.

#include <string>

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace steps {

// The row of the last non-empty cell of `column` (a number or letters like "C"), searched
// upward from the sheet's bottom row (End(xlUp)); 1 for an empty column. A column filled down
// to the sheet's last row ends there, not at the top of that block.
int 最后行号(const sheetapp::Worksheet& sheet, int column);
int 最后行号(const sheetapp::Worksheet& sheet, const std::string& column);

// The column of the last non-empty cell of `row`, searched leftward from the sheet's last
// column (End(xlToLeft)); 1 for an empty row.
int 最后列号(const sheetapp::Worksheet& sheet, int row);

}  // namespace steps
