/*
 * Copies the run's results folder into a new timestamped folder under D:\盘点备份 and asks the user
 * what to do with it; an empty return means no usable backup.
 */
#include "steps/archive/backup_folder.h"

#include "run/workbench.h"
#include "steps/archive/archive_methods.h"
#include "steps/common/step_checks.h"

namespace packaging {

using workbench::LogLevel;

std::string 创建备份文件夹(workbench::Workbench& run, const std::string& archivePath) {
  try {
    // The date and time to the second in the name keep repeated backups of one stocktake apart.
    const std::string backup = "D:\\盘点备份\\" + run.盘点文件夹名 + "_" +
                               platform::formatDateTime(run.clock().now(), "yyyymmdd_hhnnss") +
                               "\\";
    // One level only: "D:\盘点备份" itself must be there.
    if (!run.files().FolderExists(backup)) run.files().CreateFolder(backup);
    const std::string results = 结果文件夹(run);
    // This is checked only after the backup folder is made, so a missing results folder leaves an
    // empty backup folder behind.
    if (!run.files().FolderExists(results)) {
      run.写入日志(LogLevel::Error, "处理结果文件夹不存在");
      return "";
    }
    run.files().CopyFolder(results, backup, true, archivePath);
    run.写入日志(LogLevel::Info, "创建备份文件夹成功: " + backup);
    return backup;
  } catch (const std::exception& failure) {
    run.写入日志(LogLevel::Error, "创建备份文件夹失败: " + steps::错误描述(failure));
    return "";
  }
}

std::string 提示手动压缩(workbench::Workbench& run, const std::string& backupFolder) {
  const auto answer = run.ui().messageBox(
      workbench::MessageIcon::Information, workbench::MessageButtons::YesNoCancel, "手动压缩",
      steps::多行文本({"自动压缩功能不可用，但已创建备份文件夹。", "", "备份位置：" + backupFolder,
                       "", "请选择操作：", "? 是(Y)：打开备份文件夹，请手动压缩",
                       "? 否(N)：仅使用备份文件夹", "? 取消：放弃操作"}));
  // Only Yes and No keep the backup; Cancel or any other answer returns empty, and the backup
  // counts as given up.
  switch (answer) {
    case workbench::MessageAnswer::Yes:
      run.ui().openUrl(backupFolder);
      run.写入日志(LogLevel::Info, "用户选择手动压缩，打开备份文件夹");
      return backupFolder;
    case workbench::MessageAnswer::No:
      run.写入日志(LogLevel::Info, "用户选择使用备份文件夹");
      return backupFolder;
    default:
      run.写入日志(LogLevel::Info, "用户取消操作");
      return "";
  }
}

}  // namespace packaging
