#pragma once
// How the application turns cell values into text and texts into numbers: the text form of
// a value (as CStr gives it), the numeric test, number conversion and Format(v, "0.00").

#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/types/cell_value.h"

namespace sheetapp {

// Plain decimal with at most 15 significant digits ("0.1", "123456789012345", "-2.5");
// exponent form only beyond 1E±20.
std::string numberText(double value);

// Numbers by numberText, "True"/"False", errors by name ("#N/A"), texts as they are, an
// empty cell as "".
std::string textOf(const spreadsheet::CellValue& value);

// The text trimmed of leading and trailing spaces.
std::string trimSpaces(std::string_view text);

// Reads a number the way the numeric test accepts it: surrounding spaces, a leading sign,
// digits with thousands separators in the integer part, a decimal point, an exponent.
std::optional<double> parseNumber(std::string_view text);

// A number, or a text that parseNumber accepts.
bool isNumeric(const spreadsheet::CellValue& value);

// The value as a number when isNumeric, else 0.
double toNumber(const spreadsheet::CellValue& value);

// Format(value, pattern) for the patterns "0", "0.0", "0.00", ... : a numeric value is rounded
// half away from zero to the pattern's decimals; any other value gives its textOf. Throws
// std::invalid_argument for another pattern.
std::string formatValue(const spreadsheet::CellValue& value, std::string_view pattern);

// What the application stores when a text is typed or assigned to a cell whose number
// format is not "@": "'x" gives the text "x", a number text gives the number, "TRUE"/"FALSE"
// (any case) give booleans, "" empties the cell, anything else stays text.
spreadsheet::CellValue valueFromEntry(std::string_view text, bool cellIsTextFormat);
// The same for a value assigned: a text that stays text is the value itself (its text shared,
// not copied); any other value is stored as it is.
spreadsheet::CellValue valueFromEntry(const spreadsheet::CellValue& entry, bool cellIsTextFormat);

}  // namespace sheetapp
