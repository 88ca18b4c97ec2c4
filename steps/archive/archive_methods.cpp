#include "steps/archive/archive_methods.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/error.h"
#include "platform/shell/system_code_page.h"
#include "platform/shell/temporary_file.h"
#include "platform/shell/utf8_path.h"
#include "run/workbench.h"
#include "steps/archive/archive_commands.h"
#include "steps/common/step_checks.h"
#include "workspace/stocktake_paths.h"

namespace packaging {

using workbench::LogLevel;
namespace {

// The end-of-central-directory record of a ZIP without entries.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

// How long a command-line archiver may take before the next one is tried.
constexpr int kCommandSeconds = 5;

// The list for bsdtar: every entry to pack by its name on disk in the system's code page, each
// ended by NUL (names may hold line breaks); a private temporary file, never a fixed shared
// path, logged by its name alone (the log goes to head office).
std::unique_ptr<platform::TemporaryFile> 生成文件列表(workbench::Workbench& run,
                                                      const platform::FolderTree& contents) {
  try {
    auto list = std::make_unique<platform::TemporaryFile>("stocktake-filelist", ".txt");
    std::vector<std::string> names;
    for (const auto& entry : contents.entries) {
      auto name = platform::inSystemCodePage(platform::utf8Of(entry.relative));
      if (!name) throw std::runtime_error("文件名无法用系统代码页表示: " + entry.name);
      names.push_back(std::move(*name));
    }
    list->writeNullSeparated(names);
    run.写入日志(LogLevel::Debug, "生成文件列表成功: " + platform::utf8Of(list->path().filename()));
    return list;
  } catch (const std::exception& failure) {
    run.写入日志(LogLevel::Error, "生成文件列表失败: " + steps::错误描述(failure));
    return nullptr;
  }
}

// Empty when the archive at `archivePath` is a complete ZIP holding exactly the entries of
// `contents`, every name as a strict reader takes it; otherwise why not.
std::string 检查压缩文件(workbench::Workbench& run, const std::string& archivePath,
                         const platform::FolderTree& contents) {
  try {
    auto held = run.platform().zip->verifiedEntries(archivePath);
    std::sort(held.begin(), held.end());
    std::vector<std::string> expected;
    for (const auto& entry : contents.entries) expected.push_back(entry.name);
    if (std::all_of(contents.entries.begin(), contents.entries.end(),
                    [](const platform::TreeEntry& entry) { return entry.isFolder(); })) {
      return "处理结果文件夹中没有文件";
    }
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(),
                        std::back_inserter(missing));
    std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    if (!missing.empty()) return "压缩文件缺少 " + missing.front();
    if (!extra.empty()) return "压缩文件多出 " + extra.front();
    return "";
  } catch (const std::exception& failure) {
    return steps::错误描述(failure);
  }
}

void 删除文件(workbench::Workbench& run, const std::string& path) {
  if (run.files().FileExists(path)) run.files().DeleteFile(path, true);
}

}  // namespace

std::string 结果文件夹(const workbench::Workbench& run) {
  return workspace::路径(run.主文件夹路径, workspace::rel::kResults);
}

bool 创建标准ZIP文件(workbench::Workbench& run, const std::string& archivePath) {
  try {
    run.files().WriteFile(archivePath, std::string_view(kEmptyZip, sizeof kEmptyZip));
    run.写入日志(LogLevel::Debug, "创建标准ZIP文件成功");
    return true;
  } catch (const std::exception& failure) {
    run.写入日志(LogLevel::Error, "创建标准ZIP文件失败: " + steps::错误描述(failure));
    return false;
  }
}

bool 外壳压缩(workbench::Workbench& run, const std::string& archivePath) {
  try {
    删除文件(run, archivePath);
    if (!创建标准ZIP文件(run, archivePath)) return false;
    const std::string results = 结果文件夹(run);
    if (!run.files().FolderExists(results)) return false;
    if (run.platform().zip->filesBelow(results, archivePath).empty()) return false;
    // Synchronous: the archive is complete and checked when this returns.
    run.platform().zip->packFolder(results, archivePath);
    run.写入日志(LogLevel::Info, "VBA压缩完成: True");
    return true;
  } catch (const std::exception& failure) {
    run.写入日志(LogLevel::Error, "VBA压缩失败: " + steps::错误描述(failure));
    return false;
  }
}

bool 命令行压缩(workbench::Workbench& run, const std::string& archivePath) {
  std::string lastError;
  try {
    删除文件(run, archivePath);
    const std::string results = 结果文件夹(run);
    const std::string archive = platform::utf8Of(run.files().hostPath(archivePath));
    const auto contents = run.platform().zip->contentsToPack(results, archivePath);
    // Every path is one argument of its own: no shell ever reads them. Both archivers get
    // the entries one by one and do not descend into folders themselves, so they pack what
    // the program's own writer packs; the links among them lead to files inside, stored as
    // those files (-L; zip follows links unless told otherwise).
    const auto list = 生成文件列表(run, contents);
    压缩内容 content{archive, list ? platform::utf8Of(list->path()) : std::string(), {}};
    for (const auto& entry : contents.entries) {
      content.entries.push_back(platform::utf8Of(entry.relative));
    }
    const std::vector<压缩命令> commands = 命令行压缩方法(content);
    const auto folder = run.files().hostPath(results);

    for (std::size_t attempt = 0; attempt < commands.size(); ++attempt) {
      const auto& command = commands[attempt];
      // A UTF-8 locale, so that the archivers take the names for what they are.
      const platform::ProcessRequest request{
          command.program, command.arguments, folder, {"LC_ALL=C.UTF-8"}, kCommandSeconds};
      const auto ended =
          run.platform().processes.runAndWait(request, [&run] { run.ui().yieldToEventLoop(); });
      if (ended.end == platform::ProcessEnd::NotStarted) {
        lastError = "无法启动 " + command.program;
        continue;
      }
      if (ended.end == platform::ProcessEnd::TimedOut) {
        lastError = command.program + " 未在 " + std::to_string(kCommandSeconds) + " 秒内完成";
      } else if (!run.files().FileExists(archivePath)) {
        lastError =
            command.program + " 未生成压缩文件（退出码 " + std::to_string(ended.exitCode) + "）";
      } else if (const std::string fault = 检查压缩文件(run, archivePath, contents);
                 !fault.empty()) {
        lastError = fault;
      } else {
        run.写入日志(LogLevel::Info, "命令行压缩成功，使用方法: " + std::to_string(attempt));
        return true;
      }
      // What a failed attempt left must not pass for an archive, nor trip the next one.
      删除文件(run, archivePath);
    }
  } catch (const std::exception& failure) {
    lastError = steps::错误描述(failure);
  }
  run.写入日志(LogLevel::Error, "命令行压缩失败: " + lastError);
  return false;
}

}  // namespace packaging
