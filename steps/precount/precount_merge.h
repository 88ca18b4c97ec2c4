#pragma once
// First half of step 2: copies the data rows of every pre-count export into the sheet
// "合并数据" of a new workbook, then hands it to the item summary.

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/precount/item_totals.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Merges the listed exports of `sourceFolder` (ends with "\") and sums them into
// `targetPath`. Nothing when no export could be read, no row was found or anything failed;
// each of these is reported to the user here.
std::optional<货号汇总字典> 处理合并并返回汇总(workbench::Workbench& run,
                                               sheetapp::Application& excel,
                                               const std::string& sourceFolder,
                                               const std::string& targetPath,
                                               const std::vector<std::string>& fileNames);

// The merge alone: the merged workbook with its sheet "合并数据", or nothing (reported).
sheetapp::Workbook* 合并预盘单(workbench::Workbench& run, sheetapp::Application& excel,
                               const std::string& sourceFolder,
                               const std::vector<std::string>& fileNames);

// Writes the merged header and pastes the formats of the export's A1:I1 over it.
void 复制标题格式(workbench::Workbench& run, sheetapp::Application& excel,
                  const sheetapp::Worksheet& source, sheetapp::Worksheet& merged);
// Whether the row's cells A to I are all empty once trimmed.
bool 是否空白行(const sheetapp::Worksheet& sheet, int row);
// Copies columns A to I of one row (the item number as trimmed text); rows up to 100 of the
// merged sheet also take the source row's formats.
void 复制数据行(sheetapp::Application& excel, const sheetapp::Worksheet& source, int sourceRow,
                sheetapp::Worksheet& merged, int targetRow);

}  // namespace steps
