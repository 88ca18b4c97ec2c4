/*
 * Writes the desktop link to the stocktake folder and reports the result itself. Any exception
 * inside the try ends as one error entry and one box, and the success entry and box follow only
 * after the link is written. The desktop path comes from the platform's folder lookup as UTF-8.
 */
#include "steps/folder/desktop_shortcut.h"

#include <filesystem>

#include "platform/error.h"
#include "platform/shell/folder_shortcut.h"
#include "platform/shell/utf8_path.h"
#include "run/workbench.h"

namespace workspace {

using workbench::LogLevel;

void 创建文件夹快捷方式(workbench::Workbench& run, const std::string& rootPath) {
  run.写入日志(LogLevel::Info, "开始创建文件夹快捷方式: " + rootPath);
  auto& files = run.files();
  try {
    const std::string desktop = platform::utf8Of(run.platform().folders.desktop());
    // An empty desktop path is raised as path-not-found, so it goes through the same failure
    // report as other errors.
    if (desktop.empty()) {
      throw platform::Error(platform::error_number::kPathNotFound, "路径未找到: 桌面");
    }
    if (!files.FolderExists(desktop)) files.CreateFolder(desktop);
    // The desktop is a host path: it takes the system's separator.
    const std::string linkPath = desktop +
                                 static_cast<char>(std::filesystem::path::preferred_separator) +
                                 run.盘点文件夹名 + kLinkExtension;
    platform::writeFolderShortcut(files, linkPath, rootPath, run.盘点文件夹名,
                                  run.盘点文件夹名 + " - 盘点文件夹");
  } catch (const std::exception& failure) {
    const auto* error = dynamic_cast<const platform::Error*>(&failure);
    const std::string description = error ? error->description() : failure.what();
    run.写入日志(LogLevel::Error, "创建文件夹快捷方式失败: " + description);
    run.ui().messageBox(
        workbench::MessageIcon::Error, workbench::MessageButtons::Ok, "错误",
        "创建快捷方式失败：\r\n错误: " + description + "\r\n请尝试以管理员身份运行程序。");
    // Returning here keeps the success entry and box from following a failure.
    return;
  }
  run.写入日志(LogLevel::Success, "文件夹快捷方式创建成功");
  run.ui().messageBox(workbench::MessageIcon::Information, workbench::MessageButtons::Ok, "成功",
                      "快捷方式已成功创建到桌面！\r\n点击即可直接打开文件夹。");
}

}  // namespace workspace
