#include "steps/selfcheck/print_layout.h"

#include <string>
#include <vector>

#include "platform/spreadsheet/semantics/value_text.h"
#include "steps/common/item_number_format.h"
#include "steps/common/print_page.h"
#include "steps/common/sheet_ends.h"
#include "steps/selfcheck/sheet_blocks.h"
#include "steps/selfcheck/variance_order.h"

namespace steps {

using workbench::LogLevel;
namespace {

using sheetapp::XlHAlign;
using sheetapp::XlVAlign;
using spreadsheet::CellValue;

constexpr const char* kHeaders[11] = {"行号",         "货架号",         "类别名称",    "货号",
                                      "品名",         "盈亏金额(进价)", "盘点数量",    "盈亏数量",
                                      "上次盈亏数量", "复查数量",       "店铺提供原因"};
// One width per column A to K, in the order of kHeaders.
constexpr double kWidths[11] = {5, 10, 12.3, 14.5, 20, 11, 7, 7, 7, 10, 20};

// The engine packs a colour as red + 256·green + 65536·blue, so 39423 is 255 + 256·153.
constexpr long kHeaderOrange = 39423;    // RGB 255, 153, 0
constexpr long kOddRowBlue = 15128749;   // RGB 173, 216, 230
constexpr long kNegativeYellow = 65535;  // RGB 255, 255, 0

constexpr int k货号 = 4;
constexpr int k盈亏数量 = 8;

std::string 行(int row) {
  return std::to_string(row);
}

// Fonts, borders, centring and wrapping of a block of the table.
void 设置表格样式(sheetapp::Range range, bool bold) {
  range.Font().Name("宋体");
  range.Font().Size(12);
  range.Font().Bold(bold);
  range.Borders().LineStyle(sheetapp::XlLineStyle::xlContinuous);
  range.HorizontalAlignment(XlHAlign::xlCenter);
  range.VerticalAlignment(XlVAlign::xlCenter);
  range.WrapText(true);
}

// Stage 8: the amount replaces the book stock, the old amount and the reason go. Returns
// the last row by column D.
int 调整列(自查运行& self) {
  auto& sheet = self.sheet;
  // Taken before the title row exists: the header is row 1 and the data rows are 2 to n.
  const int n = 最后行号(sheet, k货号);
  if (n >= 1) {
    原样写入(sheet.Range("F1:F" + 行(n)), sheet.Range("I1:I" + 行(n)).Values());
    self.run.写入日志(LogLevel::Info, "I列数据替换F列完成");
  }
  sheet.Columns("I:J").Delete();
  self.run.写入日志(LogLevel::Info, "删除I列和J列完成");
  // Overwrites row 1, including the label that F received from I.
  for (int c = 1; c <= 11; ++c) sheet.Cells(1, c).Value(kHeaders[c - 1]);
  return n;
}

// Stage 9.
void 重新编号(自查运行& self, int n) {
  auto& sheet = self.sheet;
  // Rows 2 to n get 1 to n-1; with n = 5, A2:A5 become 1, 2, 3, 4.
  if (n >= 2) {
    sheetapp::ValueTable numbers(n - 1, 1);
    for (int i = 1; i < n; ++i) numbers(i, 1) = CellValue::number(i);
    sheet.Range("A2:A" + 行(n)).Values(numbers);
  }
  self.run.写入日志(LogLevel::Info, "A列重新编号完成");
}

// Stage 10.
void 插入标题行(自查运行& self) {
  auto& sheet = self.sheet;
  // Pushes the header to row 2 and the data to row 3, so n from 调整列 is now one short.
  sheet.Rows(1).Insert();
  auto title = sheet.Range("A1");
  title.Value(self.run.门店名称 + " " +
              platform::formatDateTime(self.run.clock().now(), "yyyy-mm-dd hh:mm") +
              " 盘点结束店铺自查提供打印表");
  title.Font().Size(18);
  title.Font().Bold(true);
  title.HorizontalAlignment(XlHAlign::xlCenter);
  title.VerticalAlignment(XlVAlign::xlCenter);
  sheet.Range("A1:K1").Merge();
  self.run.写入日志(LogLevel::Info, "插入标题行完成");
}

// Stages 11 to 13.
void 设置单元格格式(自查运行& self, int n) {
  auto& sheet = self.sheet;
  // n is the last row after the title insert: above 1 means a header in row 2, above 2 means data
  // rows.
  if (n > 1) {
    auto header = sheet.Range("A2:K2");
    设置表格样式(header, true);
    header.Interior().Color(kHeaderOrange);
  }
  if (n > 2) {
    设置表格样式(sheet.Range("A3:K" + 行(n)), false);
    for (int row = 3; row <= n; row += 2) {
      sheet.Range("A" + 行(row) + ":K" + 行(row)).Interior().Color(kOddRowBlue);
    }
  }
  if (n > 1) self.run.写入日志(LogLevel::Debug, "格式设置完成");

  for (int c = 1; c <= 11; ++c) sheet.Columns(c).ColumnWidth(kWidths[c - 1]);
  self.run.写入日志(LogLevel::Debug, "列宽设置完成");

  if (n > 2) {
    sheet.Range("F3:F" + 行(n)).NumberFormat("0.00");
    sheet.Range("G3:J" + 行(n)).NumberFormat("General");
    self.run.写入日志(LogLevel::Debug, "单元格格式设置完成");
  }
}

// Stage 15: a variance quantity below 0 (a number, or a text that reads as one) turns yellow.
void 标记负值(自查运行& self, int n) {
  auto& sheet = self.sheet;
  if (n > 2) {
    const auto variances = sheet.Range("H3:H" + 行(n)).Values();
    for (int i = 1; i <= variances.Rows(); ++i) {
      // Table row i is sheet row i + 2, so i = 1 marks H3.
      if (盈亏值分类(variances(i, 1)) == 1)
        sheet.Cells(i + 2, k盈亏数量).Interior().Color(kNegativeYellow);
    }
  }
  self.run.写入日志(LogLevel::Debug, "负值标黄完成");
}

}  // namespace

void 设置打印格式(自查运行& self) {
  重新编号(self, 调整列(self));
  插入标题行(self);
  // Read again because the title row added one row.
  const int n = 最后行号(self.sheet, k货号);
  设置单元格格式(self, n);
  显示完整货号(self.sheet, "D", 3, n);
  // Page set-up changes are held back until communication with the printer is switched on again.
  self.excel.PrintCommunication(false);
  设置打印页面(self.excel, self.sheet, "复查人:", self.run.clock().now());
  self.sheet.PageSetup().PrintArea("$A$1:$K$" + 行(n));
  self.excel.PrintCommunication(true);
  self.run.写入日志(LogLevel::Debug, "打印格式设置完成");  // stage 14
  标记负值(self, n);
  self.sheet.Rows().AutoFit();  // stage 16
}

void 清理空白行(自查运行& self) {
  auto& run = self.run;
  auto& sheet = self.sheet;
  run.写入日志(LogLevel::Info, "开始清理空白行数据");
  int last = 最后行号(sheet, k货号);
  run.写入日志(LogLevel::Info, "清理前最后数据行: " + 行(last));

  // The rows go in one pass; the log names each as deleting them one by one from the top
  // would meet it: its row number less the rows already deleted above it.
  std::vector<int> blank;
  // Data rows only exist from row 3, below the title and header.
  if (last >= 3) {
    const auto items = sheet.Range("D3:D" + 行(last)).Values();
    for (int i = 1; i <= items.Rows(); ++i) {
      // An error value in D makes 修剪文本 throw, which leaves before any row is deleted.
      if (修剪文本(items(i, 1)).empty()) {
        const int row = i + 2;
        run.写入日志(LogLevel::Debug,
                     "删除中间空白行，原行号: " + 行(row - static_cast<int>(blank.size())));
        blank.push_back(row);
      }
    }
  }
  if (!blank.empty()) {
    // One call, so the collected row numbers never shift under later deletions.
    sheet.DeleteRows(blank);
    run.写入日志(LogLevel::Info, "已删除中间空白行");
    last = 最后行号(sheet, k货号);
    if (last > 2) {
      sheetapp::ValueTable numbers(last - 2, 1);
      for (int i = 1; i <= last - 2; ++i) numbers(i, 1) = CellValue::number(i);
      sheet.Range("A3:A" + 行(last)).Values(numbers);
      run.写入日志(LogLevel::Info, "删除中间空白行后A列重新编号完成");
    }
  }

  last = 最后行号(sheet, k货号);
  // The sheet's full row count, so everything under the last item goes, including rows that are
  // empty but formatted.
  const int bottom = static_cast<int>(sheet.Rows().Count());
  if (bottom >= last + 1) {
    sheet.Rows(行(last + 1) + ":" + 行(bottom)).Delete();
    run.写入日志(LogLevel::Info, "已删除底部空白行: 从第" + 行(last + 1) + "行到底部");
  }

  last = 最后行号(sheet, k货号);
  run.写入日志(LogLevel::Info, "最终数据行数: " + 行(last));
  if (last >= 1) {
    self.excel.PrintCommunication(false);
    sheet.PageSetup().PrintArea("$A$1:$K$" + 行(last));
    self.excel.PrintCommunication(true);
    run.写入日志(LogLevel::Info, "已更新打印区域");
  }
}

}  // namespace steps
