/*
 * Formats the sorted exception table for printing in a fixed order. The steps are column widths, a
 * title row inserted above the header, fills, yellow marks on negative variances, then fonts,
 * borders and row heights, and last the print page. The title insert moves the header to row 2 and
 * the items to rows 3 onward. That is why the last row is read only after the insert, and why
 * every later range starts at row 2 or 3.
 */
#include "steps/recount/exception_sheet.h"

#include "platform/spreadsheet/semantics/value_text.h"
#include "run/workbench.h"
#include "steps/common/item_lookup.h"
#include "steps/common/item_number_format.h"
#include "steps/common/print_page.h"
#include "steps/common/sheet_ends.h"

namespace steps {

using workbench::LogLevel;
namespace {

using sheetapp::XlHAlign;
using sheetapp::XlVAlign;

// Widths of columns A to M in order.
constexpr double kWidths[13] = {5, 10, 12.3, 12.3, 20, 5, 8, 8, 8, 12, 8, 12, 22};

constexpr const char* kTitleEnding = " 复盘后与（初盘）数量有差异-打印复查表";

void 设置列宽(workbench::Workbench& run, sheetapp::Worksheet& sheet) {
  for (int c = 1; c <= 13; ++c) sheet.Columns(c).ColumnWidth(kWidths[c - 1]);
  run.写入日志(LogLevel::Debug, "设置列宽完成");
}

void 插入标题行(workbench::Workbench& run, sheetapp::Worksheet& sheet,
                const platform::LocalDateTime& now) {
  sheet.Rows(1).Insert();
  设置标题行(sheet.Range("A1:M1"), run.门店名称, now, kTitleEnding);
  run.写入日志(LogLevel::Info, "插入标题行完成");
}

// The header orange and bold; odd item rows light blue, even ones keep the export's fill.
void 设置表头与行底色(sheetapp::Worksheet& sheet, int lastRow) {
  auto header = sheet.Range("A2:M2");
  header.Interior().Color(kHeaderOrange);
  header.Font().Bold(true);
  // Rows 3, 5, 7, and so on: the first, third and fifth item rows.
  for (int row = 3; row <= lastRow; row += 2) {
    const std::string r = std::to_string(row);
    sheet.Range("A" + r + ":M" + r).Interior().Color(kLightBlue);
  }
}

// Yellow on a negative variance in J: a number, or a text that reads as one.
void 标记负数差异(sheetapp::Worksheet& sheet, int lastRow) {
  // Below row 3 there is no item row to check.
  if (lastRow < 3) return;
  const auto variances = sheet.Range("J3:J" + std::to_string(lastRow)).Values();
  for (int i = 1; i <= variances.Rows(); ++i) {
    const auto& value = variances(i, 1);
    if (sheetapp::isNumeric(value) && sheetapp::toNumber(value) < 0) {
      // Block row i is sheet row i + 2, e.g. the first value is J3.
      sheet.Cells(i + 2, "J").Interior().Color(kYellow);
    }
  }
}

void 设置字体边框与行高(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastRow) {
  const std::string last = std::to_string(lastRow);
  auto block = sheet.Range("A2:M" + last);
  block.HorizontalAlignment(XlHAlign::xlCenter);
  block.VerticalAlignment(XlVAlign::xlCenter);
  block.WrapText(true);
  block.Font().Name("宋体");
  block.Font().Size(12);

  // Borders include the title row, while alignment and fonts start at the header.
  auto framed = sheet.Range("A1:M" + last);
  framed.Borders().LineStyle(sheetapp::XlLineStyle::xlContinuous);
  framed.Borders().Weight(sheetapp::XlBorderWeight::xlThin);

  显示完整货号(sheet, "D", 3, lastRow);
  sheet.Rows("2:" + last).AutoFit();
  run.写入日志(LogLevel::Debug, "格式设置完成");
}

void 设置打印格式(workbench::Workbench& run, sheetapp::Application& excel,
                  sheetapp::Worksheet& sheet, int lastRow, const platform::LocalDateTime& now) {
  // Page set-up changes are made with print communication off, and it is turned back on once they
  // are done.
  excel.PrintCommunication(false);
  设置打印页面(excel, sheet, "复查人:", now);
  sheet.PageSetup().PrintArea("$A$1:$M$" + std::to_string(lastRow));
  excel.PrintCommunication(true);
  run.写入日志(LogLevel::Debug, "打印格式设置完成");
}

}  // namespace

void 设置异常打印表格式(workbench::Workbench& run, sheetapp::Application& excel,
                        sheetapp::Worksheet& sheet, const platform::LocalDateTime& now) {
  设置列宽(run, sheet);
  插入标题行(run, sheet, now);
  const int lastRow = 最后行号(sheet, "A");
  设置表头与行底色(sheet, lastRow);
  标记负数差异(sheet, lastRow);
  设置字体边框与行高(run, sheet, lastRow);
  设置打印格式(run, excel, sheet, lastRow, now);
}

}  // namespace steps
