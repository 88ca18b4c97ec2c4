#pragma once
// What the stages of step 4 share: the status caption with its repaint, and where the data
// of the count-variance report ends.

#include <string>

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Shows the stage's caption in the status line and lets the window repaint.
void 显示状态(workbench::Workbench& run, const std::string& caption);

// The largest last row among the columns `first` to `last` (letters, taken by character
// code): the report's quantity columns reach its trailer rows, so this finds the real end of
// the report. The last row of column A when anything on the way fails.
int 获取最大行号(const sheetapp::Worksheet& sheet, char first, char last);
// 获取最大行号 over H to Q, as every stage asks it.
int 报表最大行号(const sheetapp::Worksheet& sheet);

}  // namespace steps
