#include "shelf_workbook.h"

namespace xlsx_test {

using namespace spreadsheet;

WorkbookModel makeShelfWorkbook() {
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& first = book.addSheet("说明");
  first.setValue(1, 1, CellValue::text("见第二页"));
  SheetModel& sheet = book.addSheet("电子货架表");
  StyleTable& styles = book.styles();

  Style title;
  title.font.size = 16;
  title.font.bold = true;
  title.horizontal = HorizontalAlignment::Center;
  title.vertical = VerticalAlignment::Center;
  sheet.setValue(1, 1, CellValue::text("云泽国内出发店 2025-09-25 14:30 电子货架表"));
  for (int c = 1; c <= 4; ++c) sheet.setStyle(1, c, styles.intern(title));
  sheet.merges().push_back({{1, 1}, {1, 4}});
  sheet.rowInfo(1).height = 30;

  Style header;
  header.font.bold = true;
  header.font.color = Rgb{0, 0, 0};
  header.fill = Rgb{255, 192, 0};
  header.borders.left = header.borders.right = header.borders.top = header.borders.bottom =
      BorderLine{BorderStyle::Thin, Rgb{0, 0, 0}};
  header.horizontal = HorizontalAlignment::Center;
  const char* headers[] = {"序号", "货号", "数量", "单价"};
  for (int c = 1; c <= 4; ++c) {
    sheet.setValue(2, c, CellValue::text(headers[c - 1]));
    sheet.setStyle(2, c, styles.intern(header));
  }

  Style body;
  body.font.size = 10;
  body.borders.bottom = BorderLine{BorderStyle::Medium, Rgb{255, 0, 0}};
  body.wrapText = true;
  body.vertical = VerticalAlignment::Center;
  for (int r = 3; r <= 6; ++r) {
    Style band = body;
    band.fill = r % 2 == 1 ? Rgb{173, 216, 230} : Rgb{255, 255, 255};
    Style code = band;
    code.numberFormat = "@";
    Style quantity = band;
    quantity.numberFormat = "0";
    Style price = band;
    price.numberFormat = "0.00";
    Style custom = band;
    custom.numberFormat = "#,##0.000";
    sheet.setValue(r, 1, CellValue::number(r - 2));
    sheet.setStyle(r, 1, styles.intern(custom));
    sheet.setValue(r, 2, CellValue::text("00" + std::to_string(120 + r)));
    sheet.setStyle(r, 2, styles.intern(code));
    sheet.setValue(r, 3, CellValue::number(r * 1.5));
    sheet.setStyle(r, 3, styles.intern(quantity));
    sheet.setValue(r, 4, CellValue::number(r + 0.25));
    sheet.setStyle(r, 4, styles.intern(price));
  }
  sheet.setValue(7, 1, CellValue::boolean(true));
  sheet.setValue(7, 2, CellValue::error(ErrorCode::NA));
  sheet.setValue(7, 3, CellValue::text("=不是公式"));
  sheet.setValue(7, 4, CellValue::text(""));

  sheet.column(1).width = 6;
  sheet.column(2).width = 18.5;
  sheet.column(4).width = 11.25;

  PageSetup& p = sheet.pageSetup();
  p.paperSize = kPaperA4;
  p.orientation = Orientation::Portrait;
  p.zoom.reset();
  p.fitToPagesWide = 1;
  p.fitToPagesTall = 0;
  p.leftMargin = p.rightMargin = p.topMargin = 0.2;
  p.bottomMargin = 0.59;
  p.footerMargin = 0.4;
  p.centerHorizontally = true;
  p.leftFooter = "&\"宋体,常规\"制表人:";
  p.centerFooter = kCenterFooter;
  p.rightFooter = "&\"宋体,常规\"日期:2025-09-25 && 备注";
  p.printTitleRows = RowSpan{1, 2};
  p.printArea = CellRange{{1, 1}, {7, 4}};
  sheet.setDisplayGridlines(false);
  book.setActiveSheet(1);
  return book;
}

}  // namespace xlsx_test
