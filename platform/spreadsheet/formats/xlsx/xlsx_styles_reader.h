#pragma once
// Reads styles.xml (with the theme's colours) into the workbook's style table.

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/types/style.h"

namespace spreadsheet::xlsx {

// The style ids of the cell formats (cellXfs) in file order; cellXfs[0] becomes the
// table's default style. `stylesXml` and `themeXml` may be empty when the parts are
// missing. Throws std::runtime_error on malformed XML.
std::vector<StyleId> readStyles(std::string& stylesXml, std::string& themeXml, StyleTable& table);

}  // namespace spreadsheet::xlsx
