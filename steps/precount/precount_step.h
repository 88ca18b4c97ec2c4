#pragma once
// Step 2: merges the exported pre-count sheets and totals them per item number into
// "处理结果\预盘单仓库总和\预盘单仓库总和.xls".

#include <string>
#include <vector>

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace steps {

// The button's handler.
workbench::StepOutcome 预盘单合并处理(workbench::Workbench& run);

// The driver: starts the spreadsheet instance, merges, sums, reports and quits it.
workbench::StepOutcome 执行增强合并(workbench::Workbench& run, const std::string& sourceFolder,
                                    const std::string& targetPath, int fileCount);

// The names of the folder's "*.xls" files in listing order, without the total's own name.
std::vector<std::string> 获取Excel文件列表(workbench::Workbench& run, std::string folder);

}  // namespace steps
