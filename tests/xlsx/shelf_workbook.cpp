/*
 * Builds the two-sheet .xlsx workbook that the xlsx tests start from, using the shared print-sheet
 * helpers. The first sheet holds one note, prints its gridlines and has row breaks. The second,
 * active sheet is laid out as a printed table: a title, an orange bordered header, banded rows 3
 * to 6 whose columns carry text and number formats, and a row of other value kinds. It also sets
 * three column widths and a footer page set-up with a print area that covers exactly the filled
 * cells.
 */
#include "shelf_workbook.h"

namespace xlsx_test {

using namespace spreadsheet;

WorkbookModel makeShelfWorkbook() {
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& first = book.addSheet("说明");
  first.setValue(1, 1, CellValue::text("见第二页"));
  first.pageSetup().printGridlines = true;
  first.pageSetup().rowBreaks = {3, 8};
  SheetModel& sheet = book.addSheet("电子货架表");
  StyleTable& styles = book.styles();

  Style title = testsupport::titleStyle();
  // The shared title style's fill is dropped, so this title has none.
  title.fill.reset();
  testsupport::putTitleRow(book, sheet, "云泽国内出发店 2025-09-25 14:30 电子货架表", 4, title);

  Style header;
  header.font.bold = true;
  header.font.color = Rgb{0, 0, 0};
  header.fill = Rgb{255, 192, 0};
  header.borders.left = header.borders.right = header.borders.top = header.borders.bottom =
      BorderLine{BorderStyle::Thin, Rgb{0, 0, 0}};
  header.horizontal = HorizontalAlignment::Center;
  testsupport::putHeaderRow(book, sheet, {"序号", "货号", "数量", "单价"}, header);

  Style body;
  body.font.size = 10;
  body.borders.bottom = BorderLine{BorderStyle::Medium, Rgb{255, 0, 0}};
  body.wrapText = true;
  body.vertical = VerticalAlignment::Center;
  for (int r = 3; r <= 6; ++r) {
    Style band = body;
    // Odd rows take the band colour and even rows white, so rows 3 and 5 are banded.
    band.fill = r % 2 == 1 ? testsupport::kBandBlue : Rgb{255, 255, 255};
    const Style code = testsupport::withNumberFormat(band, "@");
    const Style quantity = testsupport::withNumberFormat(band, "0");
    const Style price = testsupport::withNumberFormat(band, "0.00");
    const Style custom = testsupport::withNumberFormat(band, "#,##0.000");
    // r - 2 numbers the data rows 1 to 4.
    sheet.setValue(r, 1, CellValue::number(r - 2));
    sheet.setStyle(r, 1, styles.intern(custom));
    // Codes such as "00123" stay text under the "@" format, so their leading zeros survive.
    sheet.setValue(r, 2, CellValue::text("00" + std::to_string(120 + r)));
    sheet.setStyle(r, 2, styles.intern(code));
    sheet.setValue(r, 3, CellValue::number(r * 1.5));
    sheet.setStyle(r, 3, styles.intern(quantity));
    sheet.setValue(r, 4, CellValue::number(r + 0.25));
    sheet.setStyle(r, 4, styles.intern(price));
  }
  sheet.setValue(7, 1, CellValue::boolean(true));
  sheet.setValue(7, 2, CellValue::error(ErrorCode::NA));
  // A text beginning with "=" is stored as text and not as a formula; D7 holds an empty text.
  sheet.setValue(7, 3, CellValue::text("=不是公式"));
  sheet.setValue(7, 4, CellValue::text(""));

  // Column 3 gets no width and keeps the default.
  sheet.column(1).width = 6;
  sheet.column(2).width = 18.5;
  sheet.column(4).width = 11.25;

  // "&&" in the right footer is the escaped form of a single printed ampersand.
  testsupport::setPrintSheetPageSetup(
      sheet, {"&\"宋体,常规\"制表人:", kCenterFooter, "&\"宋体,常规\"日期:2025-09-25 && 备注"},
      /*centerHorizontally=*/true);
  // A1:D7 covers exactly the cells filled on this sheet.
  sheet.pageSetup().printArea = CellRange{{1, 1}, {7, 4}};
  sheet.setDisplayGridlines(false);
  // Sheets count from 0, so this makes the shelf table active.
  book.setActiveSheet(1);
  return book;
}

}  // namespace xlsx_test
