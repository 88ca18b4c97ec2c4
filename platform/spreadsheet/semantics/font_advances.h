#pragma once
// How wide characters are in a workbook's fonts, in points, as the application measures them
// on a 96-dpi screen. 宋体 and its kin are grid faces: every character takes a whole number of
// pixels, a full-width one the font's pixel height and a half-width one half of it, rounded up.
// For the other common faces a half-width character is taken as wide as their digits (their
// digit advance in ems) and a full-width one as one em, from the Chinese fallback face.
// Column widths, AutoFit and the page renderer all measure through these functions, so a row
// fitted to its text shows exactly that text.

#include <string>

#include "platform/spreadsheet/types/style.h"

namespace sheetapp {

// The widest digit of a font in whole pixels at 96 dpi: the unit of column widths when the
// font is a workbook's default font (宋体 11: 8 pixels, Calibri 11 and Arial 10: 7).
int maxDigitWidthPixels(const spreadsheet::Font& font);

// The advance of one code point in points; a malformed one counts as a half-width character.
double characterAdvance(char32_t c, const spreadsheet::Font& font);

}  // namespace sheetapp
