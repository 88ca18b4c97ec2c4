#pragma once
// Texts padded for a monospaced display, measured as the engine measures them
// (sheetapp::displayColumns: a full-width character takes two columns).

#include <string>
#include <string_view>

namespace gui {

// `utf8` followed by spaces up to `columns` display columns (unchanged when already wider).
std::string padToColumns(std::string_view utf8, int columns);

}  // namespace gui
