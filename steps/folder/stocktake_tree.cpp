#include "steps/folder/stocktake_tree.h"

#include "platform/error.h"
#include "run/workbench.h"
#include "workspace/stocktake_paths.h"

namespace workspace {

using workbench::LogLevel;

void 创建子文件夹(workbench::Workbench& run, const std::string& root,
                  std::span<const std::string_view> names) {
  auto& files = run.files();
  for (const auto name : names) {
    const std::string folder = root + "\\" + std::string(name);
    try {
      // The run log makes "处理结果" itself for an entry written into a tree that lacks it
      // (step 1 replacing the run's own folder, or taking up one without it).
      if (!files.FolderExists(folder)) files.CreateFolder(folder);
      run.写入日志(LogLevel::Info, "创建子文件夹: " + std::string(name));
    } catch (const platform::Error&) {
      run.写入日志(LogLevel::Error, "创建子文件夹失败: " + std::string(name));
      run.ui().messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "",
                          "创建子文件夹失败: " + std::string(name));
    }
  }
}

void 设置当前盘点(workbench::Workbench& run, const std::string& storeName,
                  const std::string& folderName, const std::string& root) {
  run.盘点文件夹名 = folderName;
  run.门店名称 = storeName;
  run.主文件夹路径 = root;
  run.日志文件路径 = 路径(root, rel::kRunLog);
}

}  // namespace workspace
