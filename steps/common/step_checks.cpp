/*
 * Holds the steps' common guards and failure texts. A caught exception becomes a description and a
 * number by trying platform::Error first, then bad_alloc, then what(). 注明文件 is built on those two.
 * The file helpers go only through the Workbench's file system.
 */
#include "steps/common/step_checks.h"

#include <new>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"
#include "run/workbench.h"

namespace steps {

using workbench::LogLevel;

bool 主文件夹已创建(workbench::Workbench& run) {
  // Only whether the path is empty is tested. The folder is not looked for on disk.
  if (!run.主文件夹路径.empty()) return true;
  run.写入日志(LogLevel::Error, "未创建主文件夹，请先执行第一步");
  run.ui().messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok,
                      "未创建文件夹", "请先点击\"生成盘点文件夹\"按钮创建文件夹！");
  return false;
}

std::string 多行文本(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (auto line : lines) {
    // The separator goes before every line but the first: {"a","b"} gives "a\r\nb", and an empty
    // list gives "".
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

std::string 错误描述(const std::exception& failure) {
  if (auto* error = dynamic_cast<const platform::Error*>(&failure)) return error->description();
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return "内存不足";
  return failure.what();
}

int 错误号(const std::exception& failure) {
  if (auto* error = dynamic_cast<const platform::Error*>(&failure)) return error->number();
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return platform::error_number::kOutOfMemory;
  return platform::error_number::kInvalidArgument;
}

platform::Error 注明文件(const std::exception& failure, const std::string& path) {
  std::string description = 错误描述(failure);
  // Text that already contains ":\" counts as naming a drive path, so "...D:\x\A.xls..." is kept
  // unchanged.
  if (description.find(":\\") == std::string::npos) description += "（文件：" + path + "）";
  return platform::Error(错误号(failure), description);
}

void 检查旧输出可替换(workbench::Workbench& run, const std::string& path, bool force) {
  if (run.files().FileExists(path)) run.files().CheckDeletable(path, force);
}

std::vector<platform::FolderFile> 列出xls文件(workbench::Workbench& run,
                                              const std::string& folder) {
  std::vector<platform::FolderFile> inputs;
  for (auto& file : run.files().GetFolderFiles(folder)) {
    const std::string& name = file.Name;
    if (name.size() < 4) continue;
    std::string ending = name.substr(name.size() - 4);
    // Lowercases only ASCII letters in the last four bytes: "A.XLS" gives ".xls", while "B.xlsx"
    // ends in "xlsx" and is skipped.
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (ending != ".xls" || platform::isLockFileName(name)) continue;
    // The count is checked before the push, so 32767 files fit and the 32768th raises.
    if (inputs.size() == 32767) throw platform::Error(platform::error_number::kOverflow, "溢出");
    inputs.push_back(std::move(file));
  }
  return inputs;
}

}  // namespace steps
