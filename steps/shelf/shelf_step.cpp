#include "steps/shelf/shelf_step.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/semantics/value_text.h"
#include "run/workbench.h"
#include "steps/common/excel_guard.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/shelf/shelf_name.h"
#include "steps/shelf/shelf_table.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// The part of the program an error came from, as the error box names it.
constexpr const char* kFromFiles = "文件系统";
constexpr const char* kFromEngine = "电子表格引擎";
constexpr const char* kFromStep = "生成电子货架表";

// Seconds since `start` on the seconds timer, rounded to two decimals (a half to the even
// neighbour), in the shortest plain form: 3.5, 12, 0.25.
std::string 耗时文本(double start, double end) {
  double seconds = end - start;
  if (seconds < 0) seconds += 86400;  // the timer starts again at midnight
  return sheetapp::numberText(std::nearbyint(seconds * 100) / 100);
}

// A1:(lastRow, lastColumn) of the sheet as rows of at most ten cells.
数据块 读取数据块(const sheetapp::Worksheet& sheet, int lastRow, int lastColumn) {
  const auto table = sheet.Range(sheet.Cells(2, 1), sheet.Cells(lastRow, lastColumn)).Values();
  const int width = std::min(table.Columns(), 10);
  数据块 block(static_cast<std::size_t>(table.Rows()));
  for (int r = 1; r <= table.Rows(); ++r) {
    block[r - 1].reserve(width);
    for (int c = 1; c <= width; ++c) block[r - 1].push_back(table(r, c));
  }
  return block;
}

// What the stages of one run of step 3 share. `from` names the part of the program that the
// work under way belongs to, for the error box of the failure path.
struct 货架表任务 {
  workbench::Workbench& run;
  const char* from = kFromStep;
  std::string sourceFolder;
  std::string target;
  // Settings restored on every path; the instance is then released unseen, or on success
  // left to the user with the saved table. Open workbooks are not closed.
  Excel实例守卫 instance{run, {.手动计算 = true, .收尾 = 实例收尾::恢复设置后释放}};
  int processed = 0;  // exports that gave data rows
};

// The exports to read, or nothing when their folder is missing or holds none (reported).
std::optional<std::vector<platform::FolderFile>> 查找存货盘点单(货架表任务& task) {
  auto& run = task.run;
  auto& ui = run.ui();
  task.from = kFromFiles;
  if (!run.files().FolderExists(task.sourceFolder)) {
    run.写入日志(LogLevel::Error, "存货盘点单文件夹不存在: " + task.sourceFolder);
    ui.messageBox(
        MessageIcon::Warning, MessageButtons::Ok, "文件夹不存在",
        多行文本({"存货盘点单文件夹不存在！请先导出存货盘点单文件到：", task.sourceFolder}));
    return std::nullopt;
  }
  auto inputs = 列出xls文件(run, task.sourceFolder);
  run.写入日志(LogLevel::Info, "找到 " + std::to_string(inputs.size()) + " 个存货盘点单文件");
  if (inputs.empty()) {
    run.写入日志(LogLevel::Error, "存货盘点单文件夹中没有找到xls文件");
    ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "没有文件",
                  多行文本({"在存货盘点单文件夹中没有找到xls文件！", "请将存货盘点单文件导出到：",
                            task.sourceFolder}));
    return std::nullopt;
  }
  return inputs;
}

// Every export's rows into the dictionary, each under the shelf its file name gives.
void 整合所有文件(货架表任务& task, const std::vector<platform::FolderFile>& inputs,
                  货架字典& dictionary) {
  auto& run = task.run;
  for (const auto& input : inputs) {
    run.写入日志(LogLevel::Info, "正在处理文件: " + input.Name);
    const std::string shelf = 提取货架名称(input.Name);
    run.写入日志(LogLevel::Debug, "提取货架名称: " + shelf);
    try {
      task.from = kFromEngine;
      auto& book = task.instance.打开(input.Path, false, true);
      auto sheet = book.Sheets(1);
      const int lastRow = 最后行号(sheet, 1);
      const int lastColumn = 最后列号(sheet, 1);
      if (lastRow >= 2) {
        const 数据块 block = 读取数据块(sheet, lastRow, lastColumn);
        task.from = kFromStep;
        整合货架数据(block, dictionary, shelf);
        ++task.processed;
        run.写入日志(LogLevel::Debug,
                     "文件 " + input.Name + " 处理完成，数据行数: " + std::to_string(lastRow - 1));
      }
      task.from = kFromEngine;
      task.instance.关闭(book);
    } catch (const std::exception& failure) {
      throw 注明文件(failure, input.Path);  // the clerk must know which export to look at
    }
  }
  run.写入日志(LogLevel::Info,
               "批量处理完成，共处理 " + std::to_string(task.processed) + " 个文件");
}

// The table written, formatted and saved over an earlier one.
sheetapp::Workbook& 生成并保存货架表(货架表任务& task, const 货架字典& dictionary) {
  auto& run = task.run;
  auto& files = run.files();
  auto& excel = task.instance.excel();
  auto& table = excel.Workbooks().Add();
  auto sheet = table.Sheets(1);
  run.写入日志(LogLevel::Info, "创建目标工作簿成功");
  excel.ScreenUpdating(true);
  const auto now = run.clock().now();
  写入货架表数据(sheet, dictionary, run.门店名称, now);
  run.写入日志(LogLevel::Info, "数据写入工作表完成");
  美化货架表格式(sheet, static_cast<int>(dictionary.Count()), excel, now);
  run.写入日志(LogLevel::Info, "表格格式美化完成");

  task.from = kFromFiles;
  if (files.FileExists(task.target)) {
    检查旧输出可替换(run, task.target, true);
    run.写入日志(LogLevel::Info, "删除已存在的目标文件");  // the save below replaces it
  }
  const std::string parent = platform::FileSystem::GetParentFolderName(task.target);
  if (!files.FolderExists(parent)) {
    files.CreateFolder(parent);
    run.写入日志(LogLevel::Info, "创建目标文件夹: " + parent);
  }
  task.from = kFromEngine;
  table.SaveAs(task.target, sheetapp::XlFileFormat::xlOpenXMLWorkbook);
  run.写入日志(LogLevel::Info, "电子货架表保存成功: " + task.target);
  return table;
}

// The saved table stays open in the instance, now visible, for the user.
void 交给用户(货架表任务& task, sheetapp::Workbook& table, const std::string& seconds,
              std::size_t items) {
  auto& run = task.run;
  auto& ui = run.ui();
  task.instance.交给用户();
  table.Activate();
  ui.showWorkbook(task.target);
  ui.setStatus("电子货架表生成完成（耗时 " + seconds + " 秒）", workbench::kStatusGreen);
  run.写入日志(LogLevel::Success, "电子货架表生成完成，耗时: " + seconds + " 秒");
  ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "生成成功",
                多行文本({"电子货架表生成完成！", "",
                          "共处理了 " + std::to_string(task.processed) + " 个文件",
                          "整合了 " + std::to_string(items) + " 个不同货号",
                          "处理时间：" + seconds + " 秒", "文件已保存到：", task.target}));
}

void 报告货架表失败(货架表任务& task, const std::exception& failure) {
  const std::string text = 多行文本({"生成电子货架表时发生错误：" + 错误描述(failure),
                                     "错误代码：" + std::to_string(错误号(failure)),
                                     std::string("发生位置：") + task.from});
  报告失败(task.run, {.日志前缀 = "生成电子货架表失败: ",
                      .日志正文 = text,
                      .消息 = text,
                      .状态 = "电子货架表生成失败"});
}

}  // namespace

StepOutcome 生成电子货架表(workbench::Workbench& run) {
  货架表任务 task{run};
  try {
    run.写入日志(LogLevel::Info, "开始执行生成电子货架表功能");
    const double start = run.clock().Timer();
    if (!主文件夹已创建(run)) return StepOutcome::MissingInput;
    task.sourceFolder = workspace::路径(run.主文件夹路径, workspace::rel::kCountSheetExports);
    task.target = workspace::路径(run.主文件夹路径, workspace::rel::kShelfTable);
    run.写入日志(LogLevel::Info, "源文件夹: " + task.sourceFolder);
    run.写入日志(LogLevel::Info, "目标文件: " + task.target);

    const auto inputs = 查找存货盘点单(task);
    if (!inputs) return StepOutcome::MissingInput;
    run.ui().setStatus("正在快速处理 " + std::to_string(inputs->size()) + " 个存货盘点单文件...",
                       workbench::kStatusBlue);
    run.ui().yieldToEventLoop();

    task.from = kFromEngine;
    task.instance.启动();
    货架字典 dictionary;
    run.写入日志(LogLevel::Info, "创建字典对象成功");
    整合所有文件(task, *inputs, dictionary);
    if (dictionary.Count() == 0) {
      run.写入日志(LogLevel::Error, "没有成功处理任何数据");
      run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "处理失败",
                          "没有成功处理任何数据！");
      return StepOutcome::MissingInput;
    }
    run.写入日志(LogLevel::Info,
                 "字典中整合了 " + std::to_string(dictionary.Count()) + " 个不同货号");

    auto& table = 生成并保存货架表(task, dictionary);
    交给用户(task, table, 耗时文本(start, run.clock().Timer()), dictionary.Count());
    return StepOutcome::Done;
  } catch (const std::exception& failure) {
    报告货架表失败(task, failure);
    return StepOutcome::Failed;
  }
}

}  // namespace steps
