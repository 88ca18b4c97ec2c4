#pragma once
// Columns a text takes in a monospaced display where a full-width character (Chinese,
// full-width punctuation, and the East Asian "ambiguous" signs such as ■ ● ★) takes two.

#include <string>
#include <string_view>

namespace gui {

int displayColumns(std::string_view utf8);

// `utf8` followed by spaces up to `columns` display columns (unchanged when already wider).
std::string padToColumns(std::string_view utf8, int columns);

}  // namespace gui
