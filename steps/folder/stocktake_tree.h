#pragma once
// What step 1 does once the stocktake's root folder is there, whether it has just made the
// folder or takes up one an earlier start of the program made: the sub-folders and the run's
// state.

#include <span>
#include <string>
#include <string_view>

namespace workbench {
class Workbench;
}

namespace workspace {

// Creates each of `names` (sub-folders of `root`, as in kSubFolders) in this order and logs
// it. A folder already there counts as created; one that cannot be made is reported (entry
// and box) and passed over.
void 创建子文件夹(workbench::Workbench& run, const std::string& root,
                  std::span<const std::string_view> names);

// Makes the folder the run's current stocktake: 盘点文件夹名, 门店名称, 主文件夹路径, and
// 日志文件路径 inside it.
void 设置当前盘点(workbench::Workbench& run, const std::string& storeName,
                  const std::string& folderName, const std::string& root);

}  // namespace workspace
