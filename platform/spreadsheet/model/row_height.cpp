/*
 * Works out how tall a row without a height of its own is drawn, from the line height of the
 * tallest font among its stored cells, and reports it only when it beats the sheet's default
 * height.
 */
#include "platform/spreadsheet/model/row_height.h"

#include <algorithm>
#include <cmath>

namespace spreadsheet {

double fontLineHeight(const Font& font) {
  const double raw = font.size * 1.2 + 0.3;
  // The small epsilon keeps an exact multiple, such as 13.5 / 0.75 = 18, from being pushed up a
  // grid step by floating-point error.
  return std::ceil(raw / 0.75 - 1e-9) * 0.75;
}

std::optional<double> fontRowHeight(const StyleTable& styles, const SheetModel& sheet, int row) {
  if (const RowInfo* info = sheet.findRowInfo(row); info && info->height) return std::nullopt;
  double tallest = 0;
  sheet.forEachCellInRow(row, [&](int, const Cell& cell) {
    tallest = std::max(tallest, fontLineHeight(styles.get(cell.style).font));
  });
  // A row with no stored cells leaves tallest at 0, giving nullopt.
  if (tallest <= sheet.defaultRowHeight() + 1e-9) return std::nullopt;
  return tallest;
}

}  // namespace spreadsheet
