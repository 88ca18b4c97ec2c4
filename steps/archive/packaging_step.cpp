#include "steps/archive/packaging_step.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "run/workbench.h"
#include "steps/archive/archive_methods.h"
#include "steps/archive/backup_folder.h"
#include "steps/archive/earlier_archive.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"

namespace packaging {

using workbench::LogLevel;
namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// What the chain of methods produced: the archive or the backup folder, or nothing.
struct 打包结果 {
  std::string 路径;
  bool 用户放弃 = false;  // the user gave up at the manual-packing question
};

// The start of the WARN entry for an entry of the results folder left out or renamed.
std::string 条目说明(platform::TreeRemarkKind kind) {
  switch (kind) {
    case platform::TreeRemarkKind::LinkLeavesFolder:
      return "已跳过指向处理结果文件夹之外的链接: ";
    case platform::TreeRemarkKind::BrokenLink:
      return "已跳过无效的链接: ";
    case platform::TreeRemarkKind::LinkToFolder:
      return "已跳过指向文件夹的链接: ";
    case platform::TreeRemarkKind::NameEscaped:
      return "文件名不是有效的 UTF-8 编码，已改名: ";
    case platform::TreeRemarkKind::NameClash:
      return "已跳过改名后与其他文件同名的文件: ";
  }
  return "";
}

// Every method packs or copies what the program's own writer lists, so what it leaves out or
// renames is told once, before the first of them.
void 报告跳过的条目(workbench::Workbench& run, const std::string& archivePath) {
  const std::string results = 结果文件夹(run);
  for (const auto& remark : run.platform().zip->contentsToPack(results, archivePath).remarks) {
    std::string shown = results + remark.name;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    run.写入日志(LogLevel::Warn, 条目说明(remark.kind) + shown);
  }
}

// The first method that succeeds wins; the backup folder is the last resort.
打包结果 增强打包(workbench::Workbench& run, const std::string& archivePath) {
  try {
    旧压缩包 earlier(run, archivePath);
    报告跳过的条目(run, archivePath);
    if (外壳压缩(run, archivePath) || 命令行压缩(run, archivePath)) {
      earlier.放弃();
      return {archivePath};
    }
    const std::string backup = 创建备份文件夹(run, archivePath);
    if (backup.empty()) return {};
    earlier.放弃();  // the backup folder is this run's result
    const std::string kept = 提示手动压缩(run, backup);
    return {kept, kept.empty()};
  } catch (const std::exception& failure) {
    run.写入日志(LogLevel::Error, "增强打包方法失败: " + steps::错误描述(failure));
    return {};
  }
}

// "0.0": one decimal, a half rounded away from zero.
std::string 一位小数(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::floor(value * 10 + 0.5) / 10);
  return text;
}

// Opens the folder that holds the result, as Explorer's "/select," shows it.
void 打开所在文件夹(workbench::Workbench& run, const std::string& result) {
  std::string shown = result;
  if (shown.size() > 3 && shown.back() == '\\') shown.pop_back();
  run.ui().openUrl(platform::FileSystem::GetParentFolderName(shown));
}

}  // namespace

std::string 大小文本(std::uintmax_t bytes) {
  constexpr double kKilobyte = 1024, kMegabyte = 1024 * 1024;
  if (bytes < 1024) return std::to_string(bytes) + " B";
  if (bytes < 1024 * 1024) return 一位小数(static_cast<double>(bytes) / kKilobyte) + " KB";
  return 一位小数(static_cast<double>(bytes) / kMegabyte) + " MB";
}

std::string 获取文件大小(workbench::Workbench& run, const std::string& path) {
  if (run.files().FolderExists(path)) return "文件夹";
  std::uintmax_t bytes = 0;
  try {
    bytes = run.files().FileLen(path);
  } catch (const std::exception&) {
  }
  return 大小文本(bytes);
}

std::string 压缩包路径(std::string saveFolder, const std::string& folderName) {
  if (saveFolder.empty() || saveFolder.back() != '\\') saveFolder += '\\';
  return saveFolder + folderName + ".zip";
}

std::string 选择保存位置(workbench::Workbench& run) {
  const std::string folder = run.ui().inputBox(
      steps::多行文本(
          {"请输入保存路径：", "（例如：D:\\盘点数据打包\\ 或 C:\\Users\\用户名\\Desktop\\）"}),
      "保存位置", kProposedSaveFolder);
  if (folder.empty()) return "";
  const std::string archivePath = 压缩包路径(folder, run.盘点文件夹名);
  try {
    // One level only: a folder whose parent is missing is left to the methods to report.
    run.files().CreateFolder(platform::FileSystem::GetParentFolderName(archivePath));
  } catch (const std::exception&) {
  }
  run.写入日志(LogLevel::Info, "选择保存位置: " + archivePath);
  return archivePath;
}

StepOutcome 打包盘点文件(workbench::Workbench& run) {
  auto& ui = run.ui();
  try {
    run.写入日志(LogLevel::Info, "开始执行打包盘点文件功能");
    if (run.主文件夹路径.empty() || !run.files().FolderExists(run.主文件夹路径)) {
      run.写入日志(LogLevel::Error, "未创建主文件夹，请先执行第一步");
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "", "请先执行第一步生成盘点文件夹！");
      return StepOutcome::MissingInput;
    }

    const std::string archivePath = 选择保存位置(run);
    if (archivePath.empty()) {
      run.写入日志(LogLevel::Info, "用户取消选择保存位置");
      return StepOutcome::Cancelled;
    }

    const 打包结果 result = 增强打包(run, archivePath);
    if (result.路径.empty()) {
      run.写入日志(LogLevel::Error, "打包失败");
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "提示",
                    "打包失败，请尝试手动复制文件。");
      return result.用户放弃 ? StepOutcome::Cancelled : StepOutcome::Failed;
    }

    run.写入日志(LogLevel::Success, "打包完成: " + result.路径);
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "成功",
                  steps::多行文本({"打包完成！", "", "文件已保存到：" + result.路径,
                                   "文件大小：" + 获取文件大小(run, result.路径)}));
    ui.setStatus("打包完成：" + result.路径, workbench::kStatusGreen);

    if (ui.messageBox(MessageIcon::Question, MessageButtons::YesNo, "打开文件夹",
                      "是否打开所在文件夹，发送文件到盘点群？") == MessageAnswer::Yes) {
      打开所在文件夹(run, result.路径);
      run.写入日志(LogLevel::Info, "用户选择打开文件夹");
    }
    return StepOutcome::Done;
  } catch (const std::exception& failure) {
    const std::string description = steps::错误描述(failure);
    steps::报告失败(run, {.日志前缀 = "打包盘点文件失败: ",
                          .日志正文 = description,
                          .消息 = "错误：" + description,
                          .状态 = "打包失败"});
    return StepOutcome::Failed;
  }
}

}  // namespace packaging
