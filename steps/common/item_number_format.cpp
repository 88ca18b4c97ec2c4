/*
 * Reads one column's values at once and groups consecutive qualifying rows into runs, so each run
 * gets the "0" format in one range call rather than one call per cell.
 */
#include "steps/common/item_number_format.h"

#include <cmath>

namespace steps {
namespace {

bool 是整数(const spreadsheet::CellValue& value) {
  if (!value.isNumber()) return false;
  const double number = value.asNumber();
  return std::isfinite(number) && number == std::floor(number);
}

}  // namespace

void 显示完整货号(sheetapp::Worksheet& sheet, const std::string& column, int firstRow,
                  int lastRow) {
  if (lastRow < firstRow) return;
  const auto values =
      sheet.Range(column + std::to_string(firstRow) + ":" + column + std::to_string(lastRow))
          .Values();
  // Consecutive rows get their format in one range.
  int runStart = 0;
  const auto flush = [&](int end) {
    if (runStart == 0) return;
    sheet.Range(sheet.Cells(runStart, column), sheet.Cells(end, column)).NumberFormat("0");
    runStart = 0;
  };
  for (int i = 1; i <= values.Rows(); ++i) {
    const int row = firstRow + i - 1;
    // Example with rows 5 to 9 where only row 6 fails: flush(5) formats row 5, row 7 starts a new
    // run, and flush(lastRow) formats rows 7 to 9.
    if (是整数(values(i, 1)) && sheet.Cells(row, column).NumberFormat() == "General") {
      if (runStart == 0) runStart = row;
    } else {
      flush(row - 1);
    }
  }
  flush(lastRow);
}

}  // namespace steps
