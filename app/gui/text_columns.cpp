/*
 * Pads a UTF-8 text with trailing spaces up to a display width; a text already that wide or wider
 * comes back unchanged.
 */
#include "app/gui/text_columns.h"

#include "platform/spreadsheet/semantics/display_columns.h"

namespace gui {

std::string padToColumns(std::string_view utf8, int columns) {
  std::string padded(utf8);
  const int missing = columns - sheetapp::displayColumns(utf8);
  if (missing > 0) padded.append(static_cast<std::size_t>(missing), ' ');
  return padded;
}

}  // namespace gui
