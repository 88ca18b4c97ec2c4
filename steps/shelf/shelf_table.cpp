/*
 * Builds the shelf table sheet in two calls. 写入货架表数据 writes the title, the header and one row per
 * dictionary entry in insertion order. 美化货架表格式 then formats that same layout. Both calls assume
 * that the items start at row 3 and span columns A to J.
 */
#include "steps/shelf/shelf_table.h"

#include "steps/common/print_page.h"

namespace steps {
namespace {

using sheetapp::XlHAlign;
using sheetapp::XlVAlign;

// Both arrays are indexed by column number minus one, so their order must follow columns A to J.
constexpr const char* kHeaders[10] = {"序号", "货架位置", "货号",     "品名",   "规格",
                                      "单位", "系统库存", "初盘数量", "零售价", "备注"};
constexpr double kWidths[10] = {5, 15, 12, 20, 15, 6, 10, 10, 10, 15};

constexpr long kWhite = 16777215;

std::string lastCell(int lastRow) {
  return "J" + std::to_string(lastRow);
}

}  // namespace

void 写入货架表数据(sheetapp::Worksheet& sheet, const 货架字典& dictionary,
                    const std::string& storeName, const platform::LocalDateTime& now) {
  sheet.Range("A1:J1").Merge();
  auto title = sheet.Range("A1");
  title.Value(storeName + " " + platform::formatDateTime(now, "yyyy-mm-dd hh:mm") +
              " 生成电子货架表");
  title.HorizontalAlignment(XlHAlign::xlCenter);
  title.Font().Bold(true);
  title.Font().Size(16);
  title.Interior().Color(kTitleGrey);
  sheet.Rows(1).RowHeight(30);

  for (int c = 1; c <= 10; ++c) sheet.Cells(2, c).Value(kHeaders[c - 1]);

  const int n = static_cast<int>(dictionary.Count());
  // All item rows go to the sheet in one block write. Row i gets running number i in column A, and
  // record cells 2 to 10 fill columns B to J.
  sheetapp::ValueTable table(n, 10);
  int i = 0;
  for (const auto& [key, record] : dictionary.entries()) {
    ++i;
    table(i, 1) = spreadsheet::CellValue::number(i);
    for (int c = 2; c <= 10; ++c) table(i, c) = record[c - 1];
  }
  // With 3 items the block is A3:J5.
  sheet.Range("A3:" + lastCell(n + 2)).Values(table);
}

void 美化货架表格式(sheetapp::Worksheet& sheet, int itemCount, sheetapp::Application& excel,
                    const platform::LocalDateTime& now) {
  // The title and header rows sit above the items, so 5 items end at row 7.
  const int lastRow = itemCount + 2;
  for (int c = 1; c <= 10; ++c) sheet.Columns(c).ColumnWidth(kWidths[c - 1]);

  // Column C already holds every item number as text, numeric ones as their integer text.
  sheet.Columns("C:C").NumberFormat("@");
  sheet.Columns("G:H").NumberFormat("0");
  sheet.Columns("I:I").NumberFormat("0.00");

  auto header = sheet.Range("A2:J2");
  header.Interior().Color(kHeaderOrange);
  header.Font().Bold(true);
  header.Font().Color(0);
  header.HorizontalAlignment(XlHAlign::xlCenter);
  header.VerticalAlignment(XlVAlign::xlCenter);

  auto data = sheet.Range("A3:" + lastCell(lastRow));
  data.HorizontalAlignment(XlHAlign::xlCenter);
  data.VerticalAlignment(XlVAlign::xlCenter);
  data.WrapText(true);
  data.Font().Name("宋体");
  data.Font().Size(10);

  for (int row = 3; row <= lastRow; ++row) {
    const std::string r = std::to_string(row);
    // Odd rows, starting with item row 3, get the light blue band, and even rows are set to white.
    sheet.Range("A" + r + ":J" + r).Interior().Color(row % 2 == 1 ? kLightBlue : kWhite);
  }

  auto all = sheet.Range("A1:" + lastCell(lastRow));
  all.Borders().LineStyle(sheetapp::XlLineStyle::xlContinuous);
  all.Borders().Weight(sheetapp::XlBorderWeight::xlThin);
  sheet.Rows("2:" + std::to_string(lastRow)).AutoFit();

  // The page set-up is made while printer communication is off. The print area runs from the title
  // to the last item row.
  excel.PrintCommunication(false);
  设置打印页面(excel, sheet, "制表人:", now);
  sheet.PageSetup().PrintArea("$A$1:$J$" + std::to_string(lastRow));
  excel.PrintCommunication(true);

  sheet.Activate();
  sheet.workbook().Windows(1).DisplayGridlines(false);
}

}  // namespace steps
