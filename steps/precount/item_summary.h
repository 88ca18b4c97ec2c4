#pragma once
// Second half of step 2: sums the merged sheet per item number and saves the warehouse
// pre-count total "预盘单仓库总和.xls".

#include <optional>
#include <string>

#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/precount/item_totals.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Reads the merged sheet "合并数据" (else the first sheet) of `merged`, writes the total to
// `targetPath` and closes both workbooks. Nothing when the sheet holds no data or anything
// failed; both are reported to the user here.
std::optional<货号汇总字典> 创建汇总表并返回字典(workbench::Workbench& run,
                                                 sheetapp::Application& excel,
                                                 sheetapp::Workbook& merged,
                                                 const std::string& targetPath);

// The last row by column A (最后行号); at least 1, also when the sheet cannot be read.
int 获取最后行号(const sheetapp::Worksheet& sheet);

}  // namespace steps
