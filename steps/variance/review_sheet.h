#pragma once
// The finishing of the first-count review sheet: the sorted working table of the report
// becomes the printable sheet (title row, running numbers, banded fills, negative variances
// in yellow, fixed widths, one font, A4 page set-up), which is saved, its item numbers
// listed for the recount, and offered for printing.

#include <string>

#include "platform/shell/clock.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "run/step_outcome.h"
#include "steps/common/excel_guard.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Title, numbering, fills, marks, widths, fonts and page set-up of the working sheet, whose
// header row is row 1 and whose columns end at `lastColumn`.
void 排版复查表(workbench::Workbench& run, sheetapp::Application& excel, sheetapp::Worksheet& sheet,
                int lastColumn, const platform::LocalDateTime& now);

// Saves the report workbook as the review sheet (deleting an earlier one first); returns the
// Windows path it was saved to.
std::string 保存复查表(workbench::Workbench& run, sheetapp::Workbook& book);

// Writes the item numbers of the item rows, in sheet order, to the recount item list (one
// per line, CR LF, and a final empty line); no file when there are none. Returns the list's
// path and the count.
struct 货号清单 {
  std::string path;
  int count = 0;
};
货号清单 导出复盘货号(workbench::Workbench& run, const sheetapp::Worksheet& sheet);

// Asks whether to print. Yes prints the sheet and closes the workbook and the instance; No
// hands the saved sheet to the user.
void 询问打印(workbench::Workbench& run, Excel实例守卫& instance, const sheetapp::Worksheet& sheet,
              const std::string& savedPath, const 货号清单& list);

}  // namespace steps
