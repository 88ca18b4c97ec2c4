#pragma once
// Step 1: creates the dated stocktake folder for the chosen store, points the run log into
// it, offers the desktop link and tells the user where to save the first exports. When the
// folder is already there the user chooses: replace it, take it up as it stands
// (folder_takeup.h; the default), or stop.

#include <optional>
#include <string>

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace workspace {

workbench::StepOutcome 生成盘点文件夹(workbench::Workbench& run);

// The store name step 1 takes from the window: the combo box text as it stands, or, when it
// reads "自定义门店名称", the custom box's text without surrounding spaces (nullopt when that
// is empty).
std::optional<std::string> 解析门店名称(const std::string& comboText,
                                        const std::string& customText);

}  // namespace workspace
