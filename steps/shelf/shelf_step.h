#pragma once
// Step 3: builds the electronic shelf table "处理结果\电子货架表.xlsx" from the exported
// inventory count sheets, one row per item with every shelf it stands on, and hands it to
// the user.

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace steps {

// The button's handler.
workbench::StepOutcome 生成电子货架表(workbench::Workbench& run);

}  // namespace steps
