#pragma once
// A row's height as the application shows it. A row given a height (by hand or by AutoFit)
// keeps it; any other row is as tall as one line of the tallest font among its cells, and
// never lower than the sheet's default height. The application stores that height in its
// files, so every reader shows a large title whole.

#include <optional>

#include "platform/spreadsheet/model/sheet_model.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {

// One line of text in this font: 1.2 times its size plus 0.3 point, rounded up to the
// application's 0.75-point grid (11 pt: 13.5, 12 pt: 15, 18 pt: 22.5).
double fontLineHeight(const Font& font);

// The height of a row that has none of its own when a font of its cells makes it taller than
// the sheet's default height; nullopt otherwise (and for a row with its own height).
std::optional<double> fontRowHeight(const StyleTable& styles, const SheetModel& sheet, int row);

}  // namespace spreadsheet
