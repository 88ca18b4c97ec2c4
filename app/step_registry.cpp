#include "app/step_registry.h"

#include "packaging/packaging_step.h"
#include "steps/precount/precount_step.h"
#include "steps/recount/recount_step.h"
#include "steps/selfcheck/selfcheck_step.h"
#include "steps/shelf/shelf_step.h"
#include "steps/variance/variance_step.h"
#include "workspace/folder_generation.h"

namespace app {

const std::vector<StepEntry>& allSteps() {
  static const std::vector<StepEntry> steps = {
      {1, "生成盘点文件夹", "1、生成盘点文件夹", "1、生成盘点文件夹", &workspace::生成盘点文件夹},
      {2, "预盘单合并处理", "2、预盘单合并处理\n(导出文件到预盘单文件夹)",
       "2、预盘单合并处理\n(导出文件到预盘单文件夹)", &steps::预盘单合并处理},
      {3, "生成电子货架表", "3、生成电子货架表\n(导出文件到存货盘点单文件夹)",
       "3、生成电子货架表\n(导出文件到存货盘点单文件夹)", &steps::生成电子货架表},
      {4, "盘点报表盘点差异处理", "4、盘点报表—盘点差异处理", "4、盘点报表盘点差异处理",
       &steps::盘点报表盘点差异处理},
      {5, "复盘差异处理", "5、盘点报表—复盘差异处理", "5、盘点报表-复盘差异处理",
       &steps::复盘差异处理},
      {6, "盘点结束店铺自查处理", "6、盘点结束店铺自查处理", "6、盘点结束店铺自查处理",
       &steps::盘点结束店铺自查处理},
      {7, "打包盘点文件", "7、打包盘点文件\n(将结果文件打包)", "7、打包盘点文件\n(将结果文件打包)",
       &packaging::打包盘点文件},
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
