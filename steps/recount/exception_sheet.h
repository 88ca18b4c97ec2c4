#pragma once
// The recount exception sheet "3、店铺复盘后与初盘有差异-异常打印表.xls" as it is printed: widths,
// title row, fills, marks on negative variances, fonts, borders, row heights and the A4 page
// set-up, applied to the sorted exception table (header in row 1, items from row 2).

#include <string>

#include "platform/shell/clock.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Formats the working sheet for printing.
void 设置异常打印表格式(workbench::Workbench& run, sheetapp::Application& excel,
                        sheetapp::Worksheet& sheet, const platform::LocalDateTime& now);

}  // namespace steps
