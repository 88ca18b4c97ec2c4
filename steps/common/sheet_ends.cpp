#include "steps/common/sheet_ends.h"

#include "platform/spreadsheet/api/sheet_constants.h"
#include "platform/spreadsheet/api/sheet_range.h"

namespace steps {

int 最后行号(const sheetapp::Worksheet& sheet, int column) {
  return sheet.Cells(static_cast<int>(sheet.Rows().Count()), column).End(sheetapp::xlUp).Row();
}

int 最后列号(const sheetapp::Worksheet& sheet, int row) {
  return sheet.Cells(row, static_cast<int>(sheet.Columns().Count()))
      .End(sheetapp::xlToLeft)
      .Column();
}

}  // namespace steps
