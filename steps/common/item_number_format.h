#pragma once
// How the print sheets show item numbers.

#include <string>

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace steps {

// Gives each whole number in `column` of rows `firstRow` to `lastRow` whose cell shows in the
// General format the format "0": a 13-digit item number stored as a number then prints with
// every digit instead of as "6.90866E+12" (or "###"). The values stay as they are, and so do
// cells with a format of their own (such as "000000", which shows leading zeros).
void 显示完整货号(sheetapp::Worksheet& sheet, const std::string& column, int firstRow, int lastRow);

}  // namespace steps
