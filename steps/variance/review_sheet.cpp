#include "steps/variance/review_sheet.h"

#include "platform/spreadsheet/semantics/value_text.h"
#include "run/workbench.h"
#include "steps/common/item_number_format.h"
#include "steps/common/print_page.h"
#include "steps/common/step_checks.h"
#include "steps/variance/stage_helpers.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using sheetapp::XlHAlign;
using sheetapp::XlVAlign;
using spreadsheet::CellValue;
using workbench::MessageButtons;
using workbench::MessageIcon;

constexpr int kNoFill = 0;  // Interior.ColorIndex

struct ColumnWidth {
  const char* columns;
  double width;
};
constexpr ColumnWidth kWidths[] = {
    {"A:A", 5}, {"B:B", 10}, {"C:C", 12.3}, {"D:D", 15}, {"E:E", 22}, {"F:F", 5},
    {"G:G", 8}, {"H:H", 8},  {"I:I", 8},    {"J:J", 8},  {"K:K", 12}, {"L:L", 22},
};

void 插入标题行(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastColumn,
                const platform::LocalDateTime& now) {
  sheet.Rows(1).Insert();
  设置标题行(sheet.Range(sheet.Cells(1, 1), sheet.Cells(1, lastColumn)), run.门店名称, now,
             " 生成盘点表（初盘）复查表");
  run.写入日志(LogLevel::Info, "插入标题行完成");
}

void 重新编号(workbench::Workbench& run, sheetapp::Worksheet& sheet) {
  const int lastRow = 报表最大行号(sheet);
  if (lastRow >= 3) {
    sheetapp::ValueTable numbers(lastRow - 2, 1);
    for (int r = 3; r <= lastRow; ++r) numbers(r - 2, 1) = CellValue::number(r - 2);
    sheet.Range("A3:A" + std::to_string(lastRow)).Values(numbers);
  }
  run.写入日志(LogLevel::Debug, "A列重新编号完成");
}

void 设置行着色(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastColumn) {
  const int lastRow = 报表最大行号(sheet);
  auto header = sheet.Range(sheet.Cells(2, 1), sheet.Cells(2, lastColumn));
  header.Interior().Color(kHeaderOrange);
  header.Font().Bold(true);
  for (int r = 3; r <= lastRow; ++r) {
    auto band = sheet.Range("A" + std::to_string(r) + ":L" + std::to_string(r)).Interior();
    if (r % 2 == 1) {
      band.Color(kLightBlue);
    } else {
      band.ColorIndex(kNoFill);
    }
  }
  run.写入日志(LogLevel::Debug, "设置行着色完成");
}

// Column I holds the quantity difference: a negative one is marked yellow, a number that is
// not negative (or an empty cell) shows no fill, a text that is no number keeps its row's.
void 负值标黄(workbench::Workbench& run, sheetapp::Worksheet& sheet) {
  const int lastRow = 报表最大行号(sheet);
  if (lastRow >= 3) {
    const auto values = sheet.Range("I3:I" + std::to_string(lastRow)).Values();
    for (int r = 3; r <= lastRow; ++r) {
      const CellValue& value = values(r - 2, 1);
      if (!value.isEmpty() && !sheetapp::isNumeric(value)) continue;
      auto fill = sheet.Cells(r, "I").Interior();
      if (sheetapp::toNumber(value) < 0) {
        fill.Color(kYellow);
      } else {
        fill.ColorIndex(kNoFill);
      }
    }
  }
  run.写入日志(LogLevel::Debug, "负值标黄完成");
}

void 调整列宽(workbench::Workbench& run, sheetapp::Worksheet& sheet) {
  for (const auto& column : kWidths) sheet.Columns(column.columns).ColumnWidth(column.width);
  run.写入日志(LogLevel::Debug, "调整列宽完成");
}

void 设置字体格式(workbench::Workbench& run, sheetapp::Worksheet& sheet, int lastColumn) {
  const int lastRow = 报表最大行号(sheet);
  auto body = sheet.Range(sheet.Cells(2, 1), sheet.Cells(lastRow, lastColumn));
  body.Font().Name("宋体");
  body.Font().Size(12);
  body.HorizontalAlignment(XlHAlign::xlCenter);
  body.VerticalAlignment(XlVAlign::xlCenter);
  body.WrapText(true);
  run.写入日志(LogLevel::Debug, "设置字体格式完成");
  显示完整货号(sheet, "D", 3, lastRow);
  if (lastRow > 1) sheet.Rows("2:" + std::to_string(lastRow)).AutoFit();
}

void 设置打印格式(workbench::Workbench& run, sheetapp::Application& excel,
                  sheetapp::Worksheet& sheet, const platform::LocalDateTime& now) {
  excel.PrintCommunication(false);
  设置打印页面(excel, sheet, "复查人:", now);
  excel.PrintCommunication(true);
  run.写入日志(LogLevel::Debug, "设置打印格式完成");
}

// An item number as one line of the list, "" for none. An error value (#N/A) is no item
// number; line breaks and other control characters would split one item into two lines of
// the recount document, so they become spaces. `row` is the sheet's, for the WARN entries.
std::string 导出的货号(workbench::Workbench& run, const CellValue& value, int row) {
  if (value.isError()) {
    run.写入日志(LogLevel::Warn, "第 " + std::to_string(row) + " 行的货号是错误值 " +
                                     sheetapp::textOf(value) + "，未导出");
    return {};
  }
  std::string item = sheetapp::textOf(value);
  bool replaced = false;
  for (char& c : item) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      c = ' ';
      replaced = true;
    }
  }
  if (replaced) {
    run.写入日志(LogLevel::Warn, "第 " + std::to_string(row) +
                                     " 行的货号含换行或控制字符，已替换为空格后导出: " + item);
  }
  return item;
}

}  // namespace

void 排版复查表(workbench::Workbench& run, sheetapp::Application& excel, sheetapp::Worksheet& sheet,
                int lastColumn, const platform::LocalDateTime& now) {
  插入标题行(run, sheet, lastColumn, now);
  重新编号(run, sheet);
  设置行着色(run, sheet, lastColumn);
  负值标黄(run, sheet);
  调整列宽(run, sheet);
  设置字体格式(run, sheet, lastColumn);
  设置打印格式(run, excel, sheet, now);
}

std::string 保存复查表(workbench::Workbench& run, sheetapp::Workbook& book) {
  显示状态(run, "正在保存文件...");
  const std::string path = workspace::路径(run.主文件夹路径, workspace::rel::kReviewSheet);
  检查旧输出可替换(run, path);
  // Whatever form the export came in (HTML, XML 2003, text under a .xls name), the sheet is
  // saved as a genuine Excel 97-2003 workbook, as its name promises.
  book.SaveAs(path, sheetapp::XlFileFormat::xlExcel8);
  run.写入日志(LogLevel::Info, "文件保存成功: " + path);
  return path;
}

货号清单 导出复盘货号(workbench::Workbench& run, const sheetapp::Worksheet& sheet) {
  显示状态(run, "正在导出货号...");
  货号清单 list{workspace::路径(run.主文件夹路径, workspace::rel::kRecountItemList), 0};
  检查旧输出可替换(run, list.path);
  std::string text;
  const int lastRow = 报表最大行号(sheet);
  if (lastRow >= 3) {
    const auto items = sheet.Range("D3:D" + std::to_string(lastRow)).Values();
    for (int r = 1; r <= items.Rows(); ++r) {
      const auto item = 导出的货号(run, items(r, 1), r + 2);
      if (item.empty()) continue;
      text += item + "\r\n";
      ++list.count;
    }
  }
  if (!text.empty()) {
    // One line holding every item: the file ends with one more CR LF, an empty line.
    run.files().WriteLines(list.path, {text});
    run.写入日志(LogLevel::Info,
                 "货号导出成功: " + list.path + ", 货号数量: " + std::to_string(list.count));
  } else {
    // No items: an earlier list must not stand for this run.
    if (run.files().FileExists(list.path)) run.files().DeleteFile(list.path);
    run.写入日志(LogLevel::Warn, "没有找到货号数据");
  }
  return list;
}

void 询问打印(workbench::Workbench& run, Excel实例守卫& instance, const sheetapp::Worksheet& sheet,
              const std::string& savedPath, const 货号清单& list) {
  auto& ui = run.ui();
  显示状态(run, "处理完成，等待用户选择...");
  const auto answer = ui.messageBox(
      MessageIcon::Question, MessageButtons::YesNo, "完成",
      多行文本({"处理完成！文件已保存至：", savedPath, "", "货号已导出至：", list.path,
                "共导出 " + std::to_string(list.count) + " 个货号", "", "是否立即打印？"}));
  if (answer == workbench::MessageAnswer::Yes) {
    sheet.PrintOut();
    run.写入日志(LogLevel::Info, "用户选择立即打印");
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "打印", "打印任务已发送！");
    instance.结束();
  } else {
    instance.交给用户();
    ui.showWorkbook(savedPath);
    run.写入日志(LogLevel::Info, "用户取消打印，保持文件打开");
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "完成", "文件已打开，请手动操作。");
  }
}

}  // namespace steps
