#include "app/step_registry.h"

#include "app/workbench.h"
#include "steps/precount/precount_step.h"
#include "steps/shelf/shelf_step.h"
#include "workspace/folder_generation.h"

namespace app {

// Each step adds its function here when it is built; an empty function marks a step that is
// not built yet.
const std::vector<StepEntry>& allSteps() {
  static const std::vector<StepEntry> steps = {
      {1, "生成盘点文件夹", &workspace::生成盘点文件夹},
      {2, "预盘单合并处理", &steps::预盘单合并处理},
      {3, "生成电子货架表", &steps::生成电子货架表},
      {4, "盘点报表盘点差异处理", nullptr},
      {5, "复盘差异处理", nullptr},
      {6, "盘点结束店铺自查处理", nullptr},
      {7, "打包盘点文件", nullptr},
  };
  return steps;
}

const StepEntry* findStep(int number) {
  for (const auto& step : allSteps()) {
    if (step.number == number) return &step;
  }
  return nullptr;
}

}  // namespace app
