#pragma once
// The lines a wrapped cell shows: its text broken to the width of its column, as AutoFit
// counts them and the page renderer draws them. Lines break at the text's own line breaks;
// then after spaces (which stay at the end of their line and take no room there), before and
// after a full-width character, and after "/" or "-" unless a digit follows; a piece wider
// than a whole line breaks between characters. A line never starts with closing punctuation
// ("，", "。", "）", ")" …) nor ends with opening punctuation ("（", "(" …).

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/types/style.h"

namespace sheetapp {

// Points between a cell's text and its left and right edges.
inline constexpr double kCellTextPadding = 1.0;

struct TextLine {
  std::string text;  // without the spaces the line was broken after
  double width = 0;  // points
};

// The width of a one-line text in points.
double textWidth(std::string_view utf8, const spreadsheet::Font& font);

// The lines of `utf8` in `font` for a usable width of `width` points; an empty text is one
// empty line.
std::vector<TextLine> wrapText(std::string_view utf8, const spreadsheet::Font& font, double width);

// The usable width of a column `characters` wide for text, in points: its width on paper
// (in units of `digitPixels`, the default font's widest digit) less the padding at both sides.
double cellTextWidth(double characters, int digitPixels);

}  // namespace sheetapp
