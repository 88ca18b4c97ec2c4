/*
 * Defines the ordered list of steps that the window and the headless runner share, and looks a
 * step up by number. The list is a function-local static built on the first call. Each entry pairs
 * a caption for each edition with its handler and its button's place. That place is tied to the
 * last control of the window part the button belongs to.
 */
#include "app/step_registry.h"

#include "steps/archive/packaging_step.h"
#include "steps/folder/folder_generation.h"
#include "steps/precount/precount_step.h"
#include "steps/recount/recount_step.h"
#include "steps/selfcheck/selfcheck_step.h"
#include "steps/shelf/shelf_step.h"
#include "steps/variance/variance_step.h"

namespace app {
namespace {

// The window's three parts, each by its last control: the files later steps need, the print
// sheets, the archive.
constexpr const char* kPrepare = "Label1";
constexpr const char* kSheets = "Label2";
// Step 7's button stands inside this frame, so its coordinates are relative to it; the other
// buttons stand on the window.
constexpr const char* kArchive = "数据打包提示";
constexpr const char* kWindow = nullptr;

// The size of every step button.
constexpr int kWidth = 1935, kHeight = 735;

}  // namespace

const std::vector<StepEntry>& allSteps() {
  // Built once, on the first call, and thread-safe since C++11; the references handed out stay
  // valid for the program's life.
  static const std::vector<StepEntry> steps = {
      {1,
       "生成盘点文件夹",
       "1、生成盘点文件夹",
       "1、生成盘点文件夹",
       &workspace::生成盘点文件夹,
       {kPrepare, kWindow, 360, 1440, kWidth, kHeight}},
      {2,
       "预盘单合并处理",
       "2、预盘单合并处理\n(导出文件到预盘单文件夹)",
       "2、预盘单合并处理\n(导出文件到预盘单文件夹)",
       &steps::预盘单合并处理,
       {kPrepare, kWindow, 2760, 1440, kWidth, kHeight}},
      {3,
       "生成电子货架表",
       "3、生成电子货架表\n(导出文件到存货盘点单文件夹)",
       "3、生成电子货架表\n(导出文件到存货盘点单文件夹)",
       &steps::生成电子货架表,
       {kPrepare, kWindow, 5400, 1440, kWidth, kHeight}},
      {4,
       "盘点报表盘点差异处理",
       "4、盘点报表—盘点差异处理",
       "4、盘点报表盘点差异处理",
       &steps::盘点报表盘点差异处理,
       {kSheets, kWindow, 360, 3600, kWidth, kHeight}},
      {5,
       "复盘差异处理",
       "5、盘点报表—复盘差异处理",
       "5、盘点报表-复盘差异处理",
       &steps::复盘差异处理,
       {kSheets, kWindow, 2760, 3600, kWidth, kHeight}},
      {6,
       "盘点结束店铺自查处理",
       "6、盘点结束店铺自查处理",
       "6、盘点结束店铺自查处理",
       &steps::盘点结束店铺自查处理,
       {kSheets, kWindow, 5160, 3600, kWidth, kHeight}},
      {7,
       "打包盘点文件",
       "7、打包盘点文件\n(将结果文件打包)",
       "7、打包盘点文件\n(将结果文件打包)",
       &packaging::打包盘点文件,
       {kArchive, kArchive, 240, 480, kWidth, kHeight}},
  };
  return steps;
}

const StepEntry* findStep(int number) {
  for (const auto& step : allSteps()) {
    // A linear search: the first entry with the number wins, and a number outside 1 to 7 gives
    // nullptr.
    if (step.number == number) return &step;
  }
  return nullptr;
}

int lastStepNumber() {
  // The last entry's number, not a count of the entries; back() relies on the list not being
  // empty.
  return allSteps().back().number;
}

}  // namespace app
