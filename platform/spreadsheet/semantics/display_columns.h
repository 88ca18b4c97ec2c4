#pragma once
// Columns a text takes where a full-width character (Chinese, full-width punctuation, and the
// East Asian "ambiguous" signs such as ■ ● ★, which a Chinese setting shows full width) takes
// two and every other character one: the measure of column AutoFit and of the manual's
// monospaced boxes.

#include <string_view>

namespace sheetapp {

// Display width of a UTF-8 text in half-width character cells; a malformed byte counts one.
int displayColumns(std::string_view utf8);
// The same for one code point: 2 or 1.
int displayColumns(char32_t c);

}  // namespace sheetapp
