#include "platform/spreadsheet/semantics/font_advances.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/spreadsheet/semantics/display_columns.h"

namespace sheetapp {
namespace {

// ASCII letters compared without regard to case; other bytes exactly.
bool sameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && !b[i];
}

bool nameIs(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return sameName(name, n); });
}

bool isGridFace(const std::string& name) {
  return nameIs(name, {"宋体", "新宋体", "SimSun", "NSimSun"});
}

// Digit advance in ems of the faces workbooks commonly use; a face not listed is taken as a
// common sans face.
double digitEms(const std::string& name) {
  if (nameIs(name, {"Calibri"})) return 0.507;
  if (nameIs(name, {"Times New Roman", "Times", "Liberation Serif"})) return 0.5;
  if (nameIs(name, {"Courier New", "Courier", "Consolas", "Liberation Mono"})) return 0.6;
  if (nameIs(name, {"DejaVu Sans"})) return 0.636;
  return 0.556;  // Arial, Helvetica, Tahoma, Verdana, Liberation Sans and the rest
}

int pixelHeight(const spreadsheet::Font& font) {
  return std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0)));
}

}  // namespace

int maxDigitWidthPixels(const spreadsheet::Font& font) {
  if (isGridFace(font.name)) return (pixelHeight(font) + 1) / 2;
  return std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0 * digitEms(font.name))));
}

double characterAdvance(char32_t c, const spreadsheet::Font& font) {
  const bool fullWidth = displayColumns(c) == 2;
  if (isGridFace(font.name)) {
    const int pixels = fullWidth ? pixelHeight(font) : (pixelHeight(font) + 1) / 2;
    return pixels * 0.75;
  }
  if (fullWidth) return font.size;
  // A bold proportional face is wider than its regular digits.
  return font.size * digitEms(font.name) * (font.bold ? 1.1 : 1.0);
}

}  // namespace sheetapp
