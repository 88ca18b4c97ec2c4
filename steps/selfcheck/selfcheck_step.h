#pragma once
// Step 6: turns the exported variance handling document, with the previous one, into the
// store self-check print sheet "处理结果\4、盘点结束店铺自查提供打印表.xls": one line per item
// with a variance now or before, shortfalls first, with its shelf position, and asks whether
// to print it.

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace steps {

// The button's handler.
workbench::StepOutcome 盘点结束店铺自查处理(workbench::Workbench& run);

}  // namespace steps
