/*
 * Runs step 2 from its button. 预盘单合并处理 checks that the main folder and the export folder exist and
 * that the folder holds xls files. 执行增强合并 then lists the exports again, starts a spreadsheet
 * instance, makes sure the target folder exists and calls 处理合并并返回汇总. Missing inputs end with
 * MissingInput after a warning built by 导出指引; a merge that returns nothing ends with Failed and a
 * red status; success shows the counts and the next step's instructions. Exceptions in either
 * function go to 报告合并失败 with that function's own texts.
 */
#include "steps/precount/precount_step.h"

#include "run/workbench.h"
#include "steps/common/excel_guard.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/precount/precount_merge.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// A file of exactly this name in the listed folder is never merged.
constexpr const char* kTotalFileName = "预盘单仓库总和.xls";

// The warning text: the given first line, a blank line, then where to export the pre-count sheets
// and the folder they belong in.
std::string 导出指引(std::string_view first, const std::string& folder) {
  return 多行文本({first, "", "操作指引：", "1. 打开思迅E店通 → 仓库 → 盘点业务 → 预盘单",
                   "2. 把所有的预盘单导出到：", folder});
}

// The failure path of the merge or of the whole step, each with its own texts.
void 报告合并失败(workbench::Workbench& run, const std::exception& failure, const char* operation,
                  const char* during, const char* status) {
  const std::string description = 错误描述(failure);
  报告失败(run, {.日志前缀 = std::string(operation) + "失败: ",
                 .日志正文 = description,
                 .消息 = during + description,
                 .标题 = "合并错误",
                 .状态 = status});
}

}  // namespace

std::vector<std::string> 获取Excel文件列表(workbench::Workbench& run, std::string folder) {
  run.写入日志(LogLevel::Info, "开始获取Excel文件列表: " + folder);
  // Ensures one trailing backslash so the search pattern is well formed, e.g. "C:\in" becomes
  // "C:\in\" and the pattern "C:\in\*.xls".
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  std::vector<std::string> names;
  for (auto& name : run.files().Dir(folder + "*.xls")) {
    if (name == "." || name == ".." || name == kTotalFileName) continue;
    names.push_back(std::move(name));
  }
  run.写入日志(LogLevel::Info, "共找到 " + std::to_string(names.size()) + " 个Excel文件");
  return names;
}

StepOutcome 执行增强合并(workbench::Workbench& run, const std::string& sourceFolder,
                         const std::string& targetPath, int fileCount) {
  auto& ui = run.ui();
  const std::string count = std::to_string(fileCount);
  Excel实例守卫 instance(run);  // quit on every path
  try {
    run.写入日志(LogLevel::Info, "开始执行增强合并，文件数量: " + count);
    ui.setStatus("正在合并并汇总 " + count + " 个预盘单文件...", workbench::kStatusBlue);
    // Lets the status line be drawn before the long merge begins.
    ui.yieldToEventLoop();

    const auto names = 获取Excel文件列表(run, sourceFolder);
    if (names.empty()) {
      run.写入日志(LogLevel::Error, "未找到Excel文件");
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "未找到文件",
                    导出指引("在指定文件夹中未找到Excel文件！", sourceFolder));
      return StepOutcome::MissingInput;
    }
    run.写入日志(LogLevel::Info, "成功获取 " + std::to_string(names.size()) + " 个Excel文件列表");

    // The instance is started only after the list proved non-empty, so the early return above
    // starts nothing.
    auto& excel = instance.启动();

    // The part before the last backslash, e.g. "C:\out\t.xls" gives "C:\out".
    const std::string targetFolder = targetPath.substr(0, targetPath.rfind('\\'));
    if (!run.files().FolderExists(targetFolder)) {
      run.files().CreateFolder(targetFolder);
      run.写入日志(LogLevel::Info, "创建目标文件夹: " + targetFolder);
    }

    run.写入日志(LogLevel::Info, "开始处理合并并返回汇总");
    const auto totals = 处理合并并返回汇总(run, excel, sourceFolder, targetPath, names);
    // Ends the instance right after the merge, before any result is reported, on success and on
    // failure alike.
    instance.结束();
    if (!totals) {
      // The merge or the summary has told the user why; the step has no total to report.
      run.写入日志(LogLevel::Warn, "字典对象为空，处理商品货号数为0");
      run.写入日志(LogLevel::Info, "Excel应用程序对象已清理");
      run.ui().setStatus("预盘单合并汇总失败", workbench::kStatusRed);
      return StepOutcome::Failed;
    }
    // Count is the number of distinct item numbers in the total.
    const std::string items = std::to_string(totals->Count());
    run.写入日志(LogLevel::Info, "成功处理 " + items + " 个商品货号");
    run.写入日志(LogLevel::Info, "Excel应用程序对象已清理");

    ui.setStatus("成功合并汇总 " + count + " 个预盘单文件", workbench::kStatusGreen);
    run.写入日志(LogLevel::Success,
                 "预盘单合并汇总完成，文件数量: " + count + ", 商品数量: " + items);
    ui.messageBox(
        MessageIcon::Information, MessageButtons::Ok, "合并汇总成功",
        多行文本({"合并预盘单仓库总和汇总成功！", "", "共处理了 " + count + " 个文件",
                  "共处理了 " + items + " 个商品货号", "已按货号汇总数据并保存到：", targetPath, "",
                  "下一步操作：", "1. 请打开思迅E店通 → 仓库 → 盘点业务 → 存货盘点单",
                  "2. 打开所有存货盘点单", "3. 导出Excel保存到：",
                  workspace::路径(run.主文件夹路径, "\\系统导出\\存货盘点单")}));
    return StepOutcome::Done;
  } catch (const std::exception& failure) {
    报告合并失败(run, failure, "执行增强合并", "合并汇总过程中发生错误：", "预盘单合并汇总失败");
    return StepOutcome::Failed;
  }
}

StepOutcome 预盘单合并处理(workbench::Workbench& run) {
  try {
    run.写入日志(LogLevel::Info, "开始执行预盘单合并处理");
    if (!主文件夹已创建(run)) return StepOutcome::MissingInput;
    const std::string sourceFolder =
        workspace::路径(run.主文件夹路径, workspace::rel::kPreCountExports);
    const std::string targetPath =
        workspace::路径(run.主文件夹路径, workspace::rel::kPreCountTotal);
    run.写入日志(LogLevel::Info, "源文件夹: " + sourceFolder);
    run.写入日志(LogLevel::Info, "目标文件: " + targetPath);

    if (!run.files().FolderExists(sourceFolder)) {
      run.写入日志(LogLevel::Error, "预盘单文件夹不存在: " + sourceFolder);
      run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "文件夹不存在",
                          导出指引("预盘单文件夹不存在！", sourceFolder));
      return StepOutcome::MissingInput;
    }
    // This count only decides the empty case and feeds the messages; the names are listed again
    // inside 执行增强合并.
    const int count = static_cast<int>(列出xls文件(run, sourceFolder).size());
    run.写入日志(LogLevel::Info, "找到 " + std::to_string(count) + " 个Excel文件");
    if (count == 0) {
      run.写入日志(LogLevel::Error, "预盘单文件夹中没有找到xls文件");
      run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "没有文件",
                          导出指引("在预盘单文件夹中没有找到xls文件！", sourceFolder));
      return StepOutcome::MissingInput;
    }
    run.写入日志(LogLevel::Info, "开始执行增强合并功能");
    return 执行增强合并(run, sourceFolder, targetPath, count);
  } catch (const std::exception& failure) {
    // Catches what is raised before 执行增强合并 is reached, since that function handles its own
    // exceptions with its own texts.
    报告合并失败(run, failure, "预盘单合并处理", "合并过程中发生错误：", "预盘单合并失败");
    return StepOutcome::Failed;
  }
}

}  // namespace steps
