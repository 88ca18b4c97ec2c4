#pragma once
// Step 5: turns the recount-variance report "系统导出\盘点报表-复盘差异.xls" into the recount
// exception sheet "处理结果\3、店铺复盘后与初盘有差异-异常打印表.xls": shelf positions from the
// electronic shelf table, pre-count quantities from the warehouse pre-count total, rows sorted
// by shelf and renumbered, formatted for printing; then prints it or hands it to the user.

#include <string>

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace steps {

// The button's handler.
workbench::StepOutcome 复盘差异处理(workbench::Workbench& run);

// Whether another program holds the file (it cannot be opened for exclusive read and write);
// false when there is no file.
bool 文件是否被占用(workbench::Workbench& run, const std::string& path);

}  // namespace steps
