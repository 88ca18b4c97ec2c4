#include "steps/variance/variance_step.h"

#include <algorithm>

#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/semantics/value_text.h"
#include "run/workbench.h"
#include "steps/common/data_rows.h"
#include "steps/common/excel_guard.h"
#include "steps/common/item_lookup.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/variance/review_sheet.h"
#include "steps/variance/stage_helpers.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using spreadsheet::CellValue;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// The item numbers of rows 2 to lastRow (column D once the report is reshaped), trimmed.
std::vector<std::string> 读取货号(const sheetapp::Worksheet& sheet, int lastRow) {
  std::vector<std::string> items;
  if (lastRow < 2) return items;
  const auto cells = sheet.Range("D2:D" + std::to_string(lastRow)).Values();
  items.reserve(cells.Rows());
  for (int r = 1; r <= cells.Rows(); ++r) items.push_back(货号文本(cells(r, 1)));
  return items;
}

// The report holds rows below its header, but no sequence number in column A, where the
// step finds the end of its items: without this check the step would look up nothing and
// report success over a sheet of items without shelf positions.
bool 序号列为空(const sheetapp::Worksheet& sheet) {
  return 最后行号(sheet, "A") <= 1 && 获取最大行号(sheet, 'B', 'Q') > 1;
}

// The report is closed and the instance quit as the step returns.
StepOutcome 报表没有数据(workbench::Workbench& run) {
  run.写入日志(LogLevel::Error, "盘点差异报表中没有数据：A列（序号）为空");
  run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "数据为空",
                      "盘点差异报表中没有数据！A列（序号）为空，请检查导出的报表。");
  return StepOutcome::MissingInput;
}

// The row of the last sequence number in column A (a number, or a text that reads as one),
// searched up from `lastRow`; 1 when there is none. Trailer rows may carry a label there
// ("合计"), which is no item.
int 最后序号行(const sheetapp::Worksheet& sheet, int lastRow) {
  if (lastRow < 2) return 1;
  const auto numbers = sheet.Range("A2:A" + std::to_string(lastRow)).Values();
  for (int r = numbers.Rows(); r >= 1; --r) {
    if (sheetapp::isNumeric(numbers(r, 1)) && !numbers(r, 1).isEmpty()) return r + 1;
  }
  return 1;
}

// Column B of the report: "货架号", to be filled by the shelf lookup; then the columns the
// review sheet does without (the report's D, J and L) go.
void 整理报表列(workbench::Workbench& run, sheetapp::Worksheet& sheet) {
  sheet.Range("B1").Value("货架号");
  const int lastRow = 最后行号(sheet, "A");
  if (lastRow > 1) sheet.Range("B2:B" + std::to_string(lastRow)).ClearContents();
  run.写入日志(LogLevel::Info, "清空B列内容完成，数据行数: " + std::to_string(lastRow));

  显示状态(run, "正在删除指定列...");
  sheet.Columns("D:D").Delete();
  sheet.Columns("J:J").Delete();
  sheet.Columns("J:J").Delete();  // the report's L, moved left by the first
  run.写入日志(LogLevel::Info, "删除指定列完成");
}

sheetapp::Worksheet 货架表工作表(workbench::Workbench& run, sheetapp::Workbook& book) {
  try {
    return book.Sheets("合并后");
  } catch (const std::exception&) {
    run.写入日志(LogLevel::Info, "使用第一个工作表作为电子货架表");
    return book.Sheets(1);
  }
}

// Each row's shelf position in column B; returns the last data row it went to.
int 填充货架号(workbench::Workbench& run, Excel实例守卫& instance, sheetapp::Worksheet& sheet) {
  显示状态(run, "正在获取货架号信息...");
  auto& book = instance.打开(workspace::路径(run.主文件夹路径, workspace::rel::kShelfTable));
  auto shelfSheet = 货架表工作表(run, book);

  const int shelfLastRow = 最后行号(shelfSheet, "C");
  run.写入日志(LogLevel::Info, "电子货架表数据行数: " + std::to_string(shelfLastRow));
  if (复制货架号到临时列(shelfSheet, shelfLastRow))
    run.写入日志(LogLevel::Info, "复制货架号到临时列完成");

  const int lastRow = 最后行号(sheet, "A");
  const auto block = 货架查找范围(shelfSheet, shelfLastRow);
  run.写入日志(LogLevel::Info, "创建查找范围完成");

  显示状态(run, "正在填充货架号数据...");
  const auto items = 读取货号(sheet, lastRow);
  if (!items.empty()) {
    sheetapp::ValueTable shelves(static_cast<int>(items.size()), 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].empty()) continue;  // stays empty
      const auto found = 查找货架位置(instance.excel(), block, items[i]);
      shelves(static_cast<int>(i) + 1, 1) = found ? *found : CellValue::text(k未找到);
    }
    sheet.Range("B2:B" + std::to_string(lastRow)).Values(shelves);
  }
  run.写入日志(LogLevel::Info, "VLOOKUP填充货架号数据完成");

  删除临时列(shelfSheet, shelfLastRow);
  instance.关闭(book);
  run.写入日志(LogLevel::Info, "关闭电子货架表工作簿");
  return lastRow;
}

// "预盘仓库", "复盘卖场数量" and "备注" after the last header; returns the column of the first.
int 添加新列(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastRow) {
  显示状态(run, "正在添加新列...");
  const int lastColumn = 最后列号(sheet, 1);
  sheet.Cells(1, lastColumn + 1).Value("预盘仓库");
  sheet.Cells(1, lastColumn + 2).Value("复盘卖场数量");
  sheet.Cells(1, lastColumn + 3).Value("备注");
  run.写入日志(LogLevel::Info, "添加三列完成，当前总列数: " + std::to_string(lastColumn + 3));
  if (lastRow > 1) {
    sheet.Range(sheet.Cells(2, lastColumn + 1), sheet.Cells(lastRow, lastColumn + 3))
        .ClearContents();
  }
  sheet.Columns(lastColumn + 1).ColumnWidth(12);
  sheet.Columns(lastColumn + 2).ColumnWidth(15);
  sheet.Columns(lastColumn + 3).ColumnWidth(10);
  return lastColumn + 1;
}

sheetapp::Worksheet 预盘单工作表(sheetapp::Workbook& book) {
  try {
    return book.Sheets("Sheet1");
  } catch (const std::exception&) {
    return book.Sheets(1);
  }
}

// Each row's pre-count quantity in `column`; a miss or an empty total leaves the cell empty.
void 填充预盘仓库(workbench::Workbench& run, Excel实例守卫& instance, sheetapp::Worksheet& sheet,
                  int lastRow, int column) {
  显示状态(run, "正在获取预盘仓库数据...");
  auto& book = instance.打开(workspace::路径(run.主文件夹路径, workspace::rel::kPreCountTotal));
  const auto summarySheet = 预盘单工作表(book);
  run.写入日志(LogLevel::Info, "打开预盘单工作簿成功");
  const int summaryLastRow = std::max(最后行号(summarySheet, "B"), 2);
  run.写入日志(LogLevel::Info, "预盘单数据行数: " + std::to_string(summaryLastRow));
  const auto block = summarySheet.Range("B2:F" + std::to_string(summaryLastRow));

  const auto items = 读取货号(sheet, lastRow);
  if (!items.empty()) {
    sheetapp::ValueTable totals(static_cast<int>(items.size()), 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto found = 查找预盘数量(instance.excel(), block, items[i]);
      if (found && !found->isEmpty() && !(found->isText() && found->asText().empty())) {
        totals(static_cast<int>(i) + 1, 1) = *found;
      }
    }
    sheet.Range(sheet.Cells(2, column), sheet.Cells(lastRow, column)).Values(totals);
  }
  run.写入日志(LogLevel::Info, "VLOOKUP填充预盘仓库数据完成");
  instance.关闭(book);
  run.写入日志(LogLevel::Info, "关闭预盘单工作簿");
}

// Borders and formats over the whole table, the report's two trailer rows (below the last
// sequence number) removed, the items sorted by shelf position. Returns the last column.
int 后续处理(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastRowOfA,
             const std::string& reportPath) {
  显示状态(run, "正在进行后续处理...");
  int lastRow = 报表最大行号(sheet);
  int lastColumn = 最后列号(sheet, 1);
  run.写入日志(LogLevel::Info, "最终数据行数: " + std::to_string(lastRow) +
                                   ", 列数: " + std::to_string(lastColumn));
  if (lastRow > 0) {
    auto table = sheet.Range(sheet.Range("A1"), sheet.Cells(lastRow, lastColumn));
    table.Borders().LineStyle(sheetapp::XlLineStyle::xlContinuous);
    table.Borders().Weight(sheetapp::XlBorderWeight::xlThin);
    run.写入日志(LogLevel::Debug, "添加边框完成");
  }
  if (lastRow > 1) sheet.Range("G2:J" + std::to_string(lastRow)).NumberFormat("General");

  // The two trailer rows are the last rows with a value in H to Q. A row that holds an item
  // (at or above the last sequence number in column A) is never taken for one: a report
  // whose trailer is shorter keeps all its items. A label in column A ("合计") is no
  // sequence number, so the trailer goes whatever column holds its label.
  const int lastItemRow = 最后序号行(sheet, lastRowOfA);
  if (lastRow > 2 && lastRow > lastItemRow) {
    sheet.Rows(lastRow).Delete();
    lastRow = 报表最大行号(sheet);
    if (lastRow > 1 && lastRow > lastItemRow) {
      sheet.Rows(lastRow).Delete();
      lastRow = 报表最大行号(sheet);
    }
  }
  run.写入日志(LogLevel::Info, "删除底部2行完成，新行数: " + std::to_string(lastRow));

  lastRow = 报表最大行号(sheet);
  lastColumn = 最后列号(sheet, 1);
  const int rowWidth = 准备重排数据行(run, sheet, 2, lastRow, lastColumn, reportPath);
  if (lastRow > 2) {
    sheet.Range(sheet.Range("A2"), sheet.Cells(lastRow, rowWidth))
        .Sort(sheet.Range("B2"), sheetapp::XlSortOrder::xlAscending, sheetapp::XlYesNoGuess::xlNo);
    run.写入日志(LogLevel::Info, "按B列排序完成");
  }
  return lastColumn;
}

}  // namespace

StepOutcome 盘点报表盘点差异处理(workbench::Workbench& run) {
  // Every workbook closed unsaved and the instance quit on every path but the hand-over.
  Excel实例守卫 instance(run, {.关闭屏幕更新 = false});
  run.写入日志(LogLevel::Info, "开始执行盘点报表盘点差异处理");
  显示状态(run, "正在处理盘点差异表...");
  if (!主文件夹已创建(run)) return StepOutcome::MissingInput;
  try {
    auto& excel = instance.启动();

    显示状态(run, "正在打开盘点差异报表...");
    const std::string reportPath =
        workspace::路径(run.主文件夹路径, workspace::rel::kCountVarianceReport);
    auto& report = instance.打开(reportPath);
    auto sheet = report.Sheets(1);
    run.写入日志(LogLevel::Info, "打开主工作簿成功: " + reportPath);
    if (序号列为空(sheet)) return 报表没有数据(run);

    整理报表列(run, sheet);
    const int lastRow = 填充货架号(run, instance, sheet);
    const int totalColumn = 添加新列(run, sheet, lastRow);
    填充预盘仓库(run, instance, sheet, lastRow, totalColumn);
    const int lastColumn = 后续处理(run, sheet, lastRow, reportPath);

    排版复查表(run, excel, sheet, lastColumn, run.clock().now());
    const std::string savedPath = 保存复查表(run, report);
    const auto list = 导出复盘货号(run, sheet);
    询问打印(run, instance, sheet, savedPath, list);

    run.ui().setStatus("盘点差异表处理完成", workbench::kStatusGreen);
    run.写入日志(LogLevel::Success, "盘点报表盘点差异处理完成");
    return StepOutcome::Done;
  } catch (const std::exception& failure) {
    const std::string description = 错误描述(failure);
    报告失败(run, {.日志前缀 = "盘点报表盘点差异处理失败: ",
                   .日志正文 = description,
                   .消息 = 错误消息(description, 错误号(failure)),
                   .状态 = "处理失败"});
    return StepOutcome::Failed;
  }
}

}  // namespace steps
