/*
 * Builds the workbook that the writer tests hand to other readers. It has three sheets: a review
 * sheet of item rows, a sheet of unusual values and formats, and an empty sheet. itemNumber and
 * variance are shared so that tests can recompute any expected item cell from its row number
 * alone.
 */
#include "review_sheet_fixture.h"

#include <limits>
#include <string>

#include "tests/support/print_sheet_builder.h"

namespace spreadsheet::xls::testing {

// Row 3 gives "0061003"; the leading zeros survive only because the cell holds text.
std::string itemNumber(int row) {
  return "00" + std::to_string(61000 + row);
}
// Every third row is negative: row 3 gives -4.5, row 4 gives 1.0, row 5 gives 1.25.
double variance(int row) {
  return row % 3 == 0 ? -(row * 1.5) : row * 0.25;
}

namespace {

Style bordered() {
  Style style;
  style.font.size = 12;
  style.horizontal = HorizontalAlignment::Center;
  style.vertical = VerticalAlignment::Center;
  style.wrapText = true;
  for (BorderLine* line :
       {&style.borders.left, &style.borders.right, &style.borders.top, &style.borders.bottom}) {
    line->style = BorderStyle::Thin;
  }
  return style;
}

void fillReviewSheet(WorkbookModel& book, SheetModel& sheet) {
  StyleTable& styles = book.styles();
  testsupport::putTitleRow(book, sheet, "云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表",
                           12);
  Style header = bordered();
  header.font.bold = true;
  header.fill = kHeaderFill;
  testsupport::putHeaderRow(book, sheet,
                            {"序号", "货架号", "货号", "条码", "品名", "单位", "库存", "初盘",
                             "差异", "金额", "类别", "备注"},
                            header);

  // Item rows start at 3, after the title and header rows. Odd rows are banded, and each row
  // interns its own set of five styles.
  for (int row = 3; row < 3 + kItemRows; ++row) {
    Style item = bordered();
    if (row % 2 == 1) item.fill = kBandFill;
    const Style text = testsupport::withNumberFormat(item, "@");
    const Style count = testsupport::withNumberFormat(item, "0");
    const Style money = testsupport::withNumberFormat(item, "0.00");
    Style diff = item;
    // A negative variance gets kNegativeFill; otherwise the cell has no fill even on a banded row.
    // So row 3 (banded, -4.5) is shaded with the negative colour, while row 5 (banded, 1.25) is
    // left plain.
    diff.fill = variance(row) < 0 ? std::optional<Rgb>(kNegativeFill) : std::nullopt;
    const StyleId itemId = styles.intern(item), textId = styles.intern(text),
                  countId = styles.intern(count), moneyId = styles.intern(money),
                  diffId = styles.intern(diff);
    auto put = [&](int col, CellValue value, StyleId style) {
      sheet.setValue(row, col, std::move(value));
      sheet.setStyle(row, col, style);
    };
    put(1, CellValue::number(row - 2), itemId);
    put(2, CellValue::text("A-" + std::to_string(row % 7)), textId);
    put(3, CellValue::text(itemNumber(row)), textId);
    // Row 3 gives "6912345678903", a 13-digit barcode kept as text.
    put(4, CellValue::text("69" + std::to_string(12345678900LL + row)), textId);
    put(5, CellValue::text("康师傅红烧牛肉面 " + std::to_string(row) + " 袋"), itemId);
    put(6, CellValue::text("袋"), itemId);
    put(7, CellValue::number(row * 3), countId);
    // For row 3, the stock count is 9 and the first count is 4.5. The difference is -4.5 and the
    // amount is -4.5 × 4.35 = -19.575.
    put(8, CellValue::number(row * 3 + variance(row)), countId);
    put(9, CellValue::number(variance(row)), diffId);
    put(10, CellValue::number(variance(row) * 4.35), moneyId);
    put(11, CellValue::text("食品"), itemId);
  }
  // A note in its own colours: the font and border colours need palette slots too.
  Style note = bordered();
  note.font.color = kNoteColor;
  note.font.name = "Arial";
  note.borders.bottom = {BorderStyle::Medium, kNoteBorderColor};
  note.numberFormat = "0.000";
  // Only the first item row has a note, in column 12.
  sheet.setValue(3, 12, CellValue::number(1.2345));
  sheet.setStyle(3, 12, styles.intern(note));

  // kColumnWidths is zero-based, so column 1 takes entry 0.
  for (int col = 1; col <= 12; ++col) sheet.column(col).width = kColumnWidths[col - 1];
  sheet.rowInfo(2).height = 27.75;
  sheet.setDisplayGridlines(false);

  testsupport::setPrintSheetPageSetup(sheet, {kLeftFooter, kCenterFooter, kRightFooter},
                                      /*centerHorizontally=*/true);
}

void fillOtherSheet(WorkbookModel& book, SheetModel& sheet) {
  sheet.setValue(2, 2, CellValue::boolean(true));
  sheet.setValue(2, 3, CellValue::boolean(false));
  sheet.setValue(3, 2, CellValue::error(ErrorCode::NA));
  sheet.setValue(3, 3, CellValue::number(std::numeric_limits<double>::infinity()));
  sheet.setValue(4, 2, CellValue::number(-123456789.125));
  sheet.setValue(4, 3, CellValue::number(0.1));
  sheet.setValue(10, 4, CellValue::text("Ünïcode ＆ 全角"));
  Style shaded;
  shaded.fill = Rgb{1, 2, 3};
  const StyleId shadedId = book.styles().intern(shaded);
  // Row 6 and column 6 carry a format without any cells, and row 7 and column 5 are hidden. This
  // covers row and column records that have no values.
  sheet.rowInfo(6).style = shadedId;  // a row format with no cells
  sheet.rowInfo(7).hidden = true;
  sheet.column(5).hidden = true;
  sheet.column(6).style = shadedId;

  PageSetup& page = sheet.pageSetup();
  page.orientation = Orientation::Landscape;
  page.zoom = 80;
  // The print area B2:D10 covers every value placed on this sheet.
  page.printArea = CellRange{{2, 2}, {10, 4}};
  page.centerHeader = "&\"Arial,Bold\"Page &P";
  page.printGridlines = true;
  page.rowBreaks = {5, 9};
}

}  // namespace

WorkbookModel makeReviewWorkbook() {
  WorkbookModel book(FileFormat::Xls);
  fillReviewSheet(book, book.addSheet("1、店铺初盘-复查表"));
  fillOtherSheet(book, book.addSheet("Other"));
  // The third sheet stays empty.
  book.addSheet("空表");
  book.setActiveSheet(0);
  return book;
}

}  // namespace spreadsheet::xls::testing
