#pragma once
// How the spreadsheet application turns the text of an opened text or HTML export into a
// number: surrounding spaces, sign, thousands separators, decimal point, exponent,
// currency sign, accounting parentheses and percent.

#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet::import {

struct ConvertedNumber {
  double value = 0;
  // The format the application gives the cell ("General", or "0%" / "0.00%" for "12%").
  std::string numberFormat = "General";
};

// nullopt when the text is no number. Whole numbers with more than 15 significant digits
// stay text: a double cannot hold them, and a long barcode would lose digits.
std::optional<ConvertedNumber> numberFromText(std::string_view text);

// Trims spaces (also the no-break and ideographic spaces) at both ends.
std::string_view trimSpaces(std::string_view text);

}  // namespace spreadsheet::import
