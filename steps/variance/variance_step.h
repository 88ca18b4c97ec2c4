#pragma once
// Step 4: turns the count-variance report "系统导出\盘点报表-盘点差异.xls" into the first-count
// review sheet "处理结果\1、店铺初盘-复查打印表.xls", with each item's shelf position and
// pre-count quantity, sorted by shelf position; writes the item numbers in that order to
// "处理结果\2、复盘单导入做单货号.txt" for the recount; then offers to print the sheet.

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace steps {

// The button's handler.
workbench::StepOutcome 盘点报表盘点差异处理(workbench::Workbench& run);

}  // namespace steps
