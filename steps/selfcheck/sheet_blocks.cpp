/*
 * Cell helpers shared by the self-check stages: writing a value table so that text keeps its form,
 * item-number text as a lookup key, and elapsed seconds for the logs.
 */
#include "steps/selfcheck/sheet_blocks.h"

#include <cmath>
#include <cstdio>

#include "platform/error.h"
#include "platform/spreadsheet/api/sheet_constants.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {

using spreadsheet::CellValue;

void 原样写入(sheetapp::Range range, sheetapp::ValueTable table) {
  for (int r = 1; r <= table.Rows(); ++r) {
    for (int c = 1; c <= table.Columns(); ++c) {
      CellValue& value = table(r, c);
      // Text that an entry would read back as another value, such as digits, gets a leading
      // apostrophe so the cell keeps it as text.
      if (!value.isText()) continue;
      const std::string_view text = value.asText();
      if (sheetapp::valueFromEntry(text, false) != value) {
        value = CellValue::text("'" + std::string(text));
      }
    }
  }
  range.Values(table);
}

std::string 修剪文本(const CellValue& cell) {
  // An error cell stops the caller with error 13 rather than becoming a key.
  if (cell.isError()) throw platform::Error(13, "类型不匹配");
  if (cell.isNumber()) {
    const double number = cell.asNumber();
    // A whole number prints without decimals, so 162.0 gives "162" and -0 gives "0".
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e20) {
      char digits[32];
      std::snprintf(digits, sizeof digits, "%.0f", number);
      return std::string(digits) == "-0" ? "0" : digits;
    }
  }
  return sheetapp::trimSpaces(sheetapp::textOf(cell));
}

std::string 耗时秒数(double start, double end) {
  double seconds = end - start;
  // Start 86399, end 1 gives 2 seconds.
  if (seconds < 0) seconds += 86400;  // the timer starts again at midnight
  return sheetapp::formatValue(CellValue::number(seconds), "0.00");
}

}  // namespace steps
