/*
 * Reshapes the recount-variance report through three calls that the recount step makes in order.
 * 插入四列 comes first, then 设置数量格式 once the lookups have filled B and K, then 排序并重新编号.
 */
#include "steps/recount/exception_table.h"

#include "run/workbench.h"

namespace steps {

using workbench::LogLevel;

void 插入四列(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastRow) {
  // Whole columns: the report's columns move right.
  for (const char* column : {"B:B", "K:K", "L:L", "M:M"}) sheet.Columns(column).Insert();
  run.写入日志(LogLevel::Info, "插入4列完成");
  sheet.Range("B1").Value("货架号");
  sheet.Range("K1").Value("预盘仓库");
  sheet.Range("L1").Value("复盘卖场数量");
  sheet.Range("M1").Value("备注");
  const std::string last = std::to_string(lastRow);
  sheet.Range("B2:B" + last).ClearContents();
  sheet.Range("K2:M" + last).ClearContents();
}

void 设置数量格式(sheetapp::Worksheet& sheet, int lastRow) {
  sheet.Range("G2:J" + std::to_string(lastRow)).NumberFormat("General");
}

void 排序并重新编号(workbench::Workbench& run, sheetapp::Application& excel,
                    sheetapp::Worksheet& sheet, int lastRow, int lastColumn) {
  const std::string last = std::to_string(lastRow);
  excel.ScreenUpdating(false);
  auto sort = sheet.Sort();
  sort.SortFields().Clear();
  try {
    sort.SortFields().Add(sheet.Range("B2:B" + last), sheetapp::XlSortOn::xlSortOnValues,
                          sheetapp::XlSortOrder::xlAscending);
  } catch (const std::exception&) {
    // Tolerated: without a key, Apply reports the failure.
  }
  // Row 1 stays out of the range, which is why Header is xlNo.
  sort.SetRange(sheet.Range(sheet.Range("A2"), sheet.Cells(lastRow, lastColumn)));
  sort.Header(sheetapp::XlYesNoGuess::xlNo);
  sort.MatchCase(false);
  sort.Orientation(sheetapp::XlSortOrientation::xlTopToBottom);
  sort.SortMethod(sheetapp::XlSortMethod::xlPinYin);
  sort.Apply();

  // One value per data row, written in one call, e.g. lastRow 5 gives 1 to 4 in A2:A5.
  sheetapp::ValueTable numbers(lastRow - 1, 1);
  for (int i = 1; i < lastRow; ++i) numbers(i, 1) = spreadsheet::CellValue::number(i);
  sheet.Range("A2:A" + last).Values(numbers);
  excel.ScreenUpdating(true);
  run.写入日志(LogLevel::Info, "按B列排序并重新编号完成");
}

}  // namespace steps
