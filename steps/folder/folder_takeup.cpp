/*
 * Takes up an existing stocktake folder: it notes which sub-folders are missing, points the run's
 * state at the folder, then creates only those. 打开现有盘点文件夹 reaches the same folder from the
 * window's store choice and the clock, but raises instead of showing a box.
 */
#include "steps/folder/folder_takeup.h"

#include <string_view>
#include <vector>

#include "platform/error.h"
#include "run/workbench.h"
#include "steps/folder/folder_generation.h"
#include "steps/folder/stocktake_tree.h"
#include "workspace/stocktake_paths.h"

namespace workspace {

using workbench::LogLevel;

void 接手盘点文件夹(workbench::Workbench& run, const std::string& storeName,
                    const std::string& folderName, const std::string& root) {
  // Noted before the first entry, which would make a missing "处理结果" for the log unseen.
  std::vector<std::string_view> missing;
  for (const auto name : kSubFolders) {
    if (!run.files().FolderExists(root + "\\" + std::string(name))) missing.push_back(name);
  }
  设置当前盘点(run, storeName, folderName, root);
  run.写入日志(LogLevel::Info, "接手现有盘点文件夹: " + root);
  创建子文件夹(run, root, missing);
  run.写入日志(LogLevel::Success, "接手现有文件夹完成: " + root);
}

std::string 打开现有盘点文件夹(workbench::Workbench& run) {
  const auto storeName = 解析门店名称(run.ui().storeComboText(), run.ui().customStoreNameText());
  // Unlike step 1, there is no box and no focus change; the caller gets an invalid-argument error.
  if (!storeName)
    throw platform::Error(platform::error_number::kInvalidArgument, "自定义门店名称为空");
  const std::string folderName = 盘点文件夹名(*storeName, run.clock().now());
  const std::string root = 主文件夹路径(folderName);
  if (!run.files().FolderExists(root)) {
    // This is checked before any state changes, so a missing folder leaves the run as it was.
    throw platform::Error(platform::error_number::kPathNotFound, "路径未找到: " + root);
  }
  接手盘点文件夹(run, *storeName, folderName, root);
  return root;
}

}  // namespace workspace
