#pragma once
// The recount-variance report reshaped into the exception table: four added columns, the
// number format of the quantities, and the rows sorted by shelf position and renumbered.
//
//   A      B       C to J           K         L             M
//   序号   货架号  report's B to I  预盘仓库  复盘卖场数量  备注

#include "platform/spreadsheet/api/sheet_application.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Inserts the empty columns B, K, L and M with their headers; `lastRow` is the report's last
// data row.
void 插入四列(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastRow);

// "General" on the quantities G to J of the data rows.
void 设置数量格式(sheetapp::Worksheet& sheet, int lastRow);

// Sorts rows 2 to `lastRow` of columns A to `lastColumn` (M, or further when the report has
// more columns) by shelf position (B) and numbers them 1, 2, 3, ... in A.
void 排序并重新编号(workbench::Workbench& run, sheetapp::Application& excel,
                    sheetapp::Worksheet& sheet, int lastRow, int lastColumn);

}  // namespace steps
