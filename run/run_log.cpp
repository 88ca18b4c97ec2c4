// The run log: every entry goes to the log list, to the log file (opened, appended to and
// closed for each entry, so it is on disk when the entry returns; append_file.h) and, for
// errors and successes, to the status line.

#include "platform/error.h"
#include "platform/shell/utf8_path.h"
#include "run/workbench.h"

namespace workbench {
namespace {

constexpr const char* kLogFileName = "软件运行日志.txt";
// Paths in the program's own folder are host paths: they take the system's separator.
constexpr char kHostSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

}  // namespace

std::string Workbench::程序文件夹() const {
  return platform::utf8Of(platform_.folders.appData());
}

void Workbench::初始化日志系统() {
  try {
    日志列表已绑定 = true;
    写入日志(LogLevel::Info, "日志系统初始化完成");
    写入日志(LogLevel::Info, "软件启动 - 澜禾-E店通 盘点表格处理管理系统");
  } catch (...) {
  }
}

void Workbench::写入日志(LogLevel level, const std::string& message) {
  std::string line;
  try {
    line = platform::formatDateTime(platform_.clock.now(), "yyyy-mm-dd hh:nn:ss") + " [" +
           std::string(日志级别文字(level)) + "] " + message;
    if (日志列表已绑定) ui_.appendLogLine(line);
  } catch (const std::exception& failure) {
    ui_.setStatus(std::string("日志记录错误: ") + failure.what(), kStatusRed);
    return;
  }
  写入日志文件(line);
  if (level == LogLevel::Error) {
    ui_.setStatus("错误: " + message, kStatusRed);
  } else if (level == LogLevel::Success) {
    ui_.setStatus("成功: " + message, kStatusGreen);
  }
}

void Workbench::写入日志文件(const std::string& line) {
  auto& files = platform_.files;
  // The folder is created when listing it finds nothing (one level: the parent must exist).
  auto useFolder = [&](const std::string& folder) {
    if (!files.FolderExists(folder)) files.CreateFolder(folder);
    日志文件路径 = folder + kLogFileName;
  };
  try {
    // The file the rules below lead to again, written by the last entry, takes this one with
    // fewer look-ups while its folder is unchanged (so it is there).
    if (!主文件夹路径.empty() && 日志文件路径 == 主文件夹路径 + "\\处理结果\\" + kLogFileName &&
        logFile_.AppendIfUnchanged(日志文件路径, line)) {
      return;
    }
    if (日志文件路径.empty())
      useFolder(程序文件夹() + kHostSeparator + "处理结果" + kHostSeparator);
    if (!主文件夹路径.empty()) useFolder(主文件夹路径 + "\\处理结果\\");
    logFile_.AppendLine(日志文件路径, line);
  } catch (const platform::Error& failure) {
    if (failure.number() != platform::error_number::kPathNotFound) return;  // dropped silently
    // The stocktake folder is gone: this entry goes beside the program; the next one starts
    // again from the rules above.
    日志文件路径 = 程序文件夹() + kHostSeparator + kLogFileName;
    try {
      logFile_.AppendLine(日志文件路径, line);
    } catch (...) {
    }
  } catch (...) {
  }
}

void Workbench::清空日志显示() {
  try {
    if (日志列表已绑定) ui_.clearLogLines();
    写入日志(LogLevel::Info, "日志显示已清空");
  } catch (...) {
  }
}

void Workbench::导出日志文件() {
  const std::string target = ui_.inputBox(
      "请输入导出路径和文件名：\r\n例如：C:\\日志备份\\运行日志.txt", "导出日志", 日志文件路径);
  if (target.empty()) return;
  auto& files = platform_.files;
  try {
    const std::string parent = platform::FileSystem::GetParentFolderName(target);
    if (!parent.empty() && !files.FolderExists(parent)) files.CreateFolder(parent);
    if (files.FileExists(日志文件路径)) {
      files.CopyFile(日志文件路径, target);
      写入日志(LogLevel::Info, "日志文件已导出到: " + target);
      ui_.messageBox(MessageIcon::Information, MessageButtons::Ok, "导出完成",
                     "日志文件导出成功！");
    } else {
      ui_.messageBox(MessageIcon::Warning, MessageButtons::Ok, "导出失败",
                     "日志文件不存在，无法导出。");
    }
  } catch (const platform::Error& failure) {
    ui_.messageBox(MessageIcon::Error, MessageButtons::Ok, "错误",
                   "导出日志文件时出错: " + failure.description());
  } catch (const std::exception& failure) {
    ui_.messageBox(MessageIcon::Error, MessageButtons::Ok, "错误",
                   std::string("导出日志文件时出错: ") + failure.what());
  }
}

}  // namespace workbench
