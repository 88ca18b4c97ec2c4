#pragma once
// Sheet helpers of the self-check step: block writes that keep every value as it was read,
// the key text of an item number and elapsed-time texts.

#include <string>

#include "platform/spreadsheet/api/sheet_range.h"
#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace steps {

// Writes `table` into `range` keeping each value as it is in the table: a text that the
// application would take for a number, a truth value or an empty entry ("00123", " 12 ",
// "TRUE") stays that text, so item numbers keep their leading zeros and every digit.
void 原样写入(sheetapp::Range range, sheetapp::ValueTable table);

// The cell's value as text, trimmed of leading and trailing spaces; an integer number as all
// its digits (an item number stored as a number never loses digits to rounding), other
// numbers as their plain decimal text, an empty cell as "". An error value cannot be read as
// text: raises 13 (type mismatch).
std::string 修剪文本(const spreadsheet::CellValue& cell);

// Seconds between two readings of the seconds timer, formatted "0.00".
std::string 耗时秒数(double start, double end);

}  // namespace steps
