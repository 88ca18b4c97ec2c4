#include "steps/recount/recount_step.h"

#include <functional>
#include <optional>

#include "platform/spreadsheet/api/sheet_application.h"
#include "run/workbench.h"
#include "steps/common/data_rows.h"
#include "steps/common/excel_guard.h"
#include "steps/common/item_lookup.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/recount/exception_sheet.h"
#include "steps/recount/exception_table.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using spreadsheet::CellValue;
using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// An input the user has to provide or release: the log entry and the warning box.
struct 输入问题 {
  std::string entry, text, title;
};

void 提示问题(workbench::Workbench& run, const 输入问题& problem) {
  run.写入日志(LogLevel::Error, problem.entry);
  run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, problem.title, problem.text);
}

// The step's clean-up, on every path that opened something and on the failure path: the
// workbooks it opened closed unsaved, its own instance quit (spreadsheet programs the user
// runs, with the workbooks open in them, are never touched), then the closing entries.
实例选项 复盘收尾(workbench::Workbench& run) {
  return {.收尾之后 = [&run] {
    run.ui().yieldToEventLoop();
    run.写入日志(LogLevel::Info, "清理Excel进程完成");
    run.写入日志(LogLevel::Info, "对象清理完成");
  }};
}

StepOutcome 停止(workbench::Workbench& run, const 输入问题& problem) {
  提示问题(run, problem);
  return StepOutcome::MissingInput;  // the clean-up runs as the step returns
}

std::optional<输入问题> 检查报表(workbench::Workbench& run, const std::string& path) {
  if (!run.files().FileExists(path)) {
    return 输入问题{"复盘差异报表文件不存在: " + path,
                    多行文本({"复盘差异报表文件不存在！请检查路径：", path}), "文件不存在"};
  }
  if (文件是否被占用(run, path)) {
    return 输入问题{"复盘差异报表文件被其他程序占用",
                    "复盘差异报表文件正被其他程序占用，请关闭相关Excel文件后重试！", "文件被占用"};
  }
  return std::nullopt;
}

// The item numbers of D2:D(lastRow) as the lookups take them.
std::vector<std::string> 读取货号(const sheetapp::Worksheet& sheet, int lastRow) {
  const auto cells = sheet.Range("D2:D" + std::to_string(lastRow)).Values();
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(cells.Rows()));
  for (int i = 1; i <= cells.Rows(); ++i) keys.push_back(货号文本(cells(i, 1)));
  return keys;
}

// Writes into `column`, from row 2 on, what `lookup` finds for each row's item number; a
// row without a finding stays empty.
void 填充列(sheetapp::Worksheet& sheet, const std::string& column,
            const std::vector<std::string>& keys,
            const std::function<std::optional<CellValue>(const std::string&)>& lookup) {
  sheetapp::ValueTable found(static_cast<int>(keys.size()), 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (auto value = lookup(keys[i])) found(static_cast<int>(i) + 1, 1) = *value;
  }
  const std::string last = std::to_string(keys.size() + 1);
  sheet.Range(column + "2:" + column + last).Values(found);
}

// Opens a lookup workbook into `slot` once it is there and free; `name` is the file's name
// as the messages give it ("电子货架表", "预盘单仓库总和").
std::optional<输入问题> 打开查找表(workbench::Workbench& run, Excel实例守卫& instance,
                                   sheetapp::Workbook*& slot, std::string_view relative,
                                   const std::string& name) {
  const std::string path = workspace::路径(run.主文件夹路径, relative);
  if (!run.files().FileExists(path)) {
    return 输入问题{name + "文件不存在", name + "文件不存在！", "文件不存在"};
  }
  if (文件是否被占用(run, path)) {
    return 输入问题{name + "文件被占用", name + "文件正被占用，请关闭后重试！", "文件被占用"};
  }
  slot = &instance.打开(path);
  run.写入日志(LogLevel::Info, "打开" + name + "成功");
  return std::nullopt;
}

// Column B: each item's shelf position from the electronic shelf table.
std::optional<输入问题> 填充货架号(workbench::Workbench& run, Excel实例守卫& instance,
                                   sheetapp::Worksheet& sheet,
                                   const std::vector<std::string>& keys) {
  sheetapp::Workbook* book = nullptr;
  if (auto problem = 打开查找表(run, instance, book, workspace::rel::kShelfTable, "电子货架表")) {
    return problem;
  }
  auto shelf = book->Sheets(1);
  const int shelfLast = 最后行号(shelf, "C");
  run.写入日志(LogLevel::Info, "电子货架表数据行数: " + std::to_string(shelfLast));
  if (复制货架号到临时列(shelf, shelfLast)) run.写入日志(LogLevel::Info, "复制货架号到临时列完成");
  const auto table = 货架查找范围(shelf, shelfLast);
  填充列(sheet, "B", keys, [&](const std::string& key) -> std::optional<CellValue> {
    if (key.empty()) return std::nullopt;
    return 查找货架位置(instance.excel(), table, key).value_or(CellValue::text(k未找到));
  });
  run.写入日志(LogLevel::Info, "VLOOKUP填充货架号数据完成");

  删除临时列(shelf, shelfLast);
  instance.关闭(*book);
  run.写入日志(LogLevel::Info, "关闭电子货架表");
  return std::nullopt;
}

// Column K: each item's first-count quantity from the warehouse pre-count total; empty when
// the item is not there.
std::optional<输入问题> 填充预盘仓库(workbench::Workbench& run, Excel实例守卫& instance,
                                     sheetapp::Worksheet& sheet,
                                     const std::vector<std::string>& keys) {
  sheetapp::Workbook* book = nullptr;
  if (auto problem =
          打开查找表(run, instance, book, workspace::rel::kPreCountTotal, "预盘单仓库总和")) {
    return problem;
  }
  auto summary = book->Sheets(1);
  const int summaryLast = 最后行号(summary, "B");
  run.写入日志(LogLevel::Info, "预盘单数据行数: " + std::to_string(summaryLast));
  const auto table =
      summary.Range(summaryLast < 2 ? std::string("B2:F2") : "B2:F" + std::to_string(summaryLast));
  填充列(sheet, "K", keys,
         [&](const std::string& key) { return 查找预盘数量(instance.excel(), table, key); });
  run.写入日志(LogLevel::Info, "VLOOKUP填充预盘仓库数据完成");

  instance.关闭(*book);
  run.写入日志(LogLevel::Info, "关闭预盘单工作簿");
  return std::nullopt;
}

// Saves the whole report workbook as a genuine Excel 97-2003 file under the output name,
// whatever form the export had.
std::string 保存异常打印表(workbench::Workbench& run, sheetapp::Workbook& report) {
  const std::string output =
      workspace::路径(run.主文件夹路径, workspace::rel::kRecountExceptionSheet);
  检查旧输出可替换(run, output);
  report.SaveAs(output, sheetapp::XlFileFormat::xlExcel8);
  run.写入日志(LogLevel::Info, "文件保存成功: " + output);
  return output;
}

// Yes prints the sheet and runs the clean-up; No hands the saved sheet to the user.
StepOutcome 询问打印(workbench::Workbench& run, Excel实例守卫& instance, sheetapp::Worksheet& sheet,
                     const std::string& output) {
  auto& ui = run.ui();
  const auto answer =
      ui.messageBox(MessageIcon::Question, MessageButtons::YesNo, "完成",
                    多行文本({"复盘差异处理完成！文件已保存至：", output, "", "是否立即打印？"}));
  if (answer == MessageAnswer::Yes) {
    sheet.PrintOut();
    run.写入日志(LogLevel::Info, "用户选择立即打印");
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "打印", "打印任务已发送！");
    instance.结束();
    return StepOutcome::Done;
  }
  instance.交给用户();
  run.写入日志(LogLevel::Info, "用户取消打印，保持文件打开");
  ui.showWorkbook(output);
  ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "完成", "文件已打开，请手动操作。");
  run.写入日志(LogLevel::Success, "复盘差异处理完成");
  return StepOutcome::Done;
}

}  // namespace

bool 文件是否被占用(workbench::Workbench& run, const std::string& path) {
  if (!run.files().FileExists(path)) return false;
  try {
    return !run.files().CanOpenExclusively(path);
  } catch (const std::exception&) {
    return true;
  }
}

StepOutcome 复盘差异处理(workbench::Workbench& run) {
  Excel实例守卫 instance(run, 复盘收尾(run));
  try {
    run.写入日志(LogLevel::Info, "开始执行复盘差异处理");
    if (!主文件夹已创建(run)) return StepOutcome::MissingInput;
    const std::string reportPath =
        workspace::路径(run.主文件夹路径, workspace::rel::kRecountVarianceReport);
    if (auto problem = 检查报表(run, reportPath)) {
      提示问题(run, *problem);  // nothing is open yet: no clean-up
      return StepOutcome::MissingInput;
    }

    auto& excel = instance.启动();
    auto& report = instance.打开(reportPath);
    auto sheet = report.Sheets(1);
    run.写入日志(LogLevel::Info, "打开主工作簿成功: " + reportPath);
    const int lastRow = 最后行号(sheet, "A");
    run.写入日志(LogLevel::Info, "主工作表数据行数: " + std::to_string(lastRow));
    if (lastRow <= 1) {
      return 停止(run, {"复盘差异报表中没有数据", "复盘差异报表中没有数据！", "数据为空"});
    }

    插入四列(run, sheet, lastRow);
    const auto keys = 读取货号(sheet, lastRow);
    if (auto problem = 填充货架号(run, instance, sheet, keys)) return 停止(run, *problem);
    if (auto problem = 填充预盘仓库(run, instance, sheet, keys)) return 停止(run, *problem);
    设置数量格式(sheet, lastRow);
    const int lastColumn = 准备重排数据行(run, sheet, 2, lastRow, 13, reportPath);  // A to M
    if (lastRow >= 3) 排序并重新编号(run, excel, sheet, lastRow, lastColumn);

    设置异常打印表格式(run, excel, sheet, run.clock().now());
    const std::string output = 保存异常打印表(run, report);
    excel.ScreenUpdating(true);
    excel.Visible(true);
    return 询问打印(run, instance, sheet, output);
  } catch (const std::exception& failure) {
    const std::string text = 错误消息(错误描述(failure), 错误号(failure));
    报告失败(run, {.日志前缀 = "复盘差异处理失败: ", .日志正文 = text, .消息 = text});
    instance.结束();  // also when the instance could not be started
    return StepOutcome::Failed;
  }
}

}  // namespace steps
