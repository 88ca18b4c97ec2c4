/*
 * Finds where a sheet's data ends. It starts at the sheet's far edge and uses End to jump toward
 * the data, as Ctrl+arrow does in the spreadsheet.
 */
#include "steps/common/sheet_ends.h"

#include "platform/spreadsheet/api/sheet_constants.h"
#include "platform/spreadsheet/api/sheet_range.h"

namespace steps {

namespace {

int lastRowAbove(const sheetapp::Range& bottom) {
  // This check comes first because End(xlUp) from a filled cell jumps away from that cell.
  if (!bottom.Value().isEmpty()) return bottom.Row();
  return bottom.End(sheetapp::XlDirection::xlUp).Row();
}

}  // namespace

int 最后行号(const sheetapp::Worksheet& sheet, int column) {
  return lastRowAbove(sheet.Cells(static_cast<int>(sheet.Rows().Count()), column));
}

int 最后行号(const sheetapp::Worksheet& sheet, const std::string& column) {
  return lastRowAbove(sheet.Cells(static_cast<int>(sheet.Rows().Count()), column));
}

int 最后列号(const sheetapp::Worksheet& sheet, int row) {
  return sheet.Cells(row, static_cast<int>(sheet.Columns().Count()))
      .End(sheetapp::XlDirection::xlToLeft)
      .Column();
}

}  // namespace steps
