#pragma once
// The text a cell shows on screen and on paper: its value through its number format, and
// the alignment the application gives a value under "General" alignment.

#include <string>

#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/style.h"

namespace printing {

// Supported number formats: "General" (at most 11 characters besides the sign, switching to
// the exponent form "1.23457E+11" as the application does), "@" (as General for numbers),
// and digit patterns such as "0", "0.00", "#,##0", "#,##0.00", "0%". Rounding is half away
// from zero on the value's 15 significant digits. Other formats show the number as General.
std::string displayText(const spreadsheet::CellValue& value, const std::string& numberFormat);

// Numbers right, booleans and errors centred, texts left, when the style says General.
spreadsheet::HorizontalAlignment effectiveAlignment(const spreadsheet::CellValue& value,
                                                    spreadsheet::HorizontalAlignment styled);

}  // namespace printing
