/*
 * Checks the .xlsx reader against fixture files written by openpyxl, by LibreOffice and by hand,
 * and against a round trip through the writer. readFixture loads a file from the test-data folder
 * into memory and parses it. styleOf turns an A1 reference into the style that cell points to in
 * the workbook's shared style table. expectExportContent holds the expectations the openpyxl and
 * LibreOffice fixtures share, and its flag switches the few facts on which the two files differ.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "shelf_workbook.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

WorkbookModel readFixture(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(STW_TEST_DATA) / name;
  return readXlsx(xlsx_test::readBytes(path), name);
}

// parseCellRef gives a 1-based row and column, so "C3" becomes row 3, column 3, the same numbering
// s.value(3, 3) uses. The cell's style index is then resolved through book.styles().
const Style& styleOf(const WorkbookModel& book, const SheetModel& sheet, const char* a1) {
  const CellRef ref = parseCellRef(a1);
  return book.styles().get(sheet.styleAt(ref.row, ref.col));
}

// What openpyxl wrote, and what LibreOffice kept of it when saving it again (LibreOffice
// computes formula results, names the font it showed and drops the hidden gridlines).
void expectExportContent(const WorkbookModel& book, bool fromLibreOffice) {
  // Sheet index 1 is the second sheet: sheets and the active sheet count from 0, while rows and
  // columns count from 1.
  ASSERT_EQ(book.sheetCount(), 2);
  EXPECT_EQ(book.sheet(1).name(), "第二页");
  EXPECT_EQ(book.activeSheet(), 1);
  EXPECT_EQ(book.sheet(1).value(2, 2), CellValue::number(3.25));

  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.name(), "盘点差异");
  EXPECT_EQ(s.value(1, 1), CellValue::text("云泽国内出发店 盘点差异"));
  // "00123" stays text with its leading zeros, matching the "@" text format checked for A3 further
  // down.
  EXPECT_EQ(s.value(3, 1), CellValue::text("00123"));
  EXPECT_EQ(s.value(3, 2), CellValue::text("矿泉水 550ml"));
  EXPECT_EQ(s.value(3, 3), CellValue::number(12));
  EXPECT_EQ(s.value(4, 4), CellValue::number(-9.9));
  EXPECT_EQ(s.value(6, 1), CellValue::boolean(true));
  // B6 reads as empty from openpyxl's file, which stores no cached result for it, but as 9 from
  // LibreOffice's, which computed and saved one.
  EXPECT_EQ(s.value(6, 2), fromLibreOffice ? CellValue::number(9) : CellValue());

  const Style& title = styleOf(book, s, "A1");
  if (!fromLibreOffice) EXPECT_EQ(title.font.name, "宋体");
  EXPECT_EQ(title.font.size, 14);
  EXPECT_TRUE(title.font.bold);
  EXPECT_EQ(title.font.color, (Rgb{255, 0, 0}));
  EXPECT_EQ(title.horizontal, HorizontalAlignment::Center);
  EXPECT_EQ(title.vertical, VerticalAlignment::Center);
  const Style& header = styleOf(book, s, "B2");
  EXPECT_EQ(header.fill, (Rgb{255, 192, 0}));
  EXPECT_EQ(header.borders.left.style, BorderStyle::Thin);
  EXPECT_EQ(header.borders.bottom.style, BorderStyle::Medium);
  EXPECT_EQ(header.borders.bottom.color, (Rgb{0, 0, 255}));
  EXPECT_EQ(styleOf(book, s, "A3").numberFormat, "@");
  EXPECT_EQ(styleOf(book, s, "C3").numberFormat, "0");
  EXPECT_EQ(styleOf(book, s, "D4").numberFormat, "0.00");
  EXPECT_EQ(styleOf(book, s, "D3").fill, (Rgb{173, 216, 230}));
  EXPECT_TRUE(styleOf(book, s, "B3").wrapText);
  // A cell without a fill reads as nullopt, not as white or any other colour.
  EXPECT_EQ(styleOf(book, s, "C4").fill, std::nullopt);

  ASSERT_EQ(s.merges().size(), 1u);
  EXPECT_EQ(s.merges()[0], (CellRange{{1, 1}, {1, 4}}));
  EXPECT_NEAR(s.findColumn(1)->width.value(), 12.0, 0.01);
  EXPECT_NEAR(s.findColumn(2)->width.value(), 29.29, 0.01);
  EXPECT_EQ(s.findRowInfo(1)->height, 30);
  EXPECT_EQ(s.displayGridlines(), fromLibreOffice);

  const PageSetup& p = s.pageSetup();
  EXPECT_EQ(p.orientation, Orientation::Landscape);
  EXPECT_EQ(p.paperSize, kPaperA4);
  // With fit-to-page set there is no zoom. fitToPagesWide 1 with fitToPagesTall 0 means one page
  // wide and as many pages tall as needed.
  EXPECT_EQ(p.zoom, std::nullopt);
  EXPECT_EQ(p.fitToPagesWide, 1);
  EXPECT_EQ(p.fitToPagesTall, 0);
  EXPECT_NEAR(p.leftMargin, 0.2, 0.001);
  EXPECT_NEAR(p.bottomMargin, 0.59, 0.001);
  EXPECT_NEAR(p.footerMargin, 0.4, 0.001);
  EXPECT_TRUE(p.centerHorizontally);
  // Rows 1 to 2 repeat on each page, and the print area is A1:D6.
  EXPECT_EQ(p.printTitleRows, (RowSpan{1, 2}));
  EXPECT_EQ(p.printArea, (CellRange{{1, 1}, {6, 4}}));
  // Footers are checked only for a fragment, so any font or format codes around it in the stored
  // string do not matter.
  EXPECT_NE(p.leftFooter.find("制表人:"), std::string::npos) << p.leftFooter;
  // "&P" is the page-number field of header and footer text, and it is kept as written.
  EXPECT_NE(p.centerFooter.find("第 &P 页"), std::string::npos) << p.centerFooter;
}

TEST(XlsxReader, ReadsWhatOpenpyxlWrote) {
  expectExportContent(readFixture("openpyxl_export.xlsx"), false);
}

TEST(XlsxReader, ReadsWhatLibreOfficeWrote) {
  expectExportContent(readFixture("libreoffice_export.xlsx"), true);
}

TEST(XlsxReader, ReadsInlineAndRichStringsFormulaResultsErrorsAndPrefixedXml) {
  const WorkbookModel book = readFixture("handmade_cells.xlsx");
  ASSERT_EQ(book.sheetCount(), 1);
  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.name(), "手工");
  EXPECT_EQ(s.value(1, 1), CellValue::text("内联"));
  // The trailing space is kept, so run text is not trimmed.
  EXPECT_EQ(s.value(1, 2), CellValue::text("富文本 "));  // phonetic run left out
  EXPECT_EQ(s.value(1, 3), CellValue::text("内联x"));
  EXPECT_EQ(s.value(1, 4), CellValue::error(ErrorCode::Div0));
  EXPECT_EQ(s.value(2, 1), CellValue::boolean(false));
  EXPECT_EQ(s.value(2, 2), CellValue::number(2));
  // The stored "\r\n" survives. The literal "_x0041_" in the result means the cell as stored must
  // decode to that text rather than to "A".
  EXPECT_EQ(s.value(2, 3), CellValue::text("行一\r\n行二_x0041_"));
  EXPECT_EQ(s.value(2, 5), CellValue::number(1500));
  // Texts of only spaces are texts, not empty cells.
  EXPECT_EQ(s.value(3, 1), CellValue::text(" "));
  EXPECT_EQ(s.value(3, 2), CellValue::text("  "));
  EXPECT_EQ(s.value(3, 3), CellValue::text(" \t"));
  EXPECT_EQ(s.value(3, 4), CellValue::text("  "));
}

// Writes the shelf workbook and reads it back. Every cell value, resolved style, row info, merge,
// page setup, gridline flag and default row height must match, and column widths must come within
// a pixel.
TEST(XlsxReader, RoundTripKeepsValuesStylesAndPageSetUp) {
  const WorkbookModel original = xlsx_test::makeShelfWorkbook();
  xlsx_test::ScratchDir dir;
  writeXlsx(original, dir / "round.xlsx");
  const WorkbookModel read = readXlsx(xlsx_test::readBytes(dir / "round.xlsx"), "round.xlsx");

  ASSERT_EQ(read.sheetCount(), original.sheetCount());
  EXPECT_EQ(read.activeSheet(), original.activeSheet());
  for (int i = 0; i < original.sheetCount(); ++i) {
    const SheetModel& a = original.sheet(i);
    const SheetModel& b = read.sheet(i);
    EXPECT_EQ(b.name(), a.name());
    a.forEachCell([&](int row, int col, const Cell& cell) {
      // The location, for example "Sheet!C3", labels any failure for that cell.
      const std::string where = a.name() + "!" + columnLetters(col) + std::to_string(row);
      // An empty text is stored as a blank cell, as the application stores it.
      const CellValue expected =
          cell.value.isText() && cell.value.asText().empty() ? CellValue() : cell.value;
      EXPECT_EQ(b.value(row, col), expected) << where;
      // Styles are compared by content rather than by index, so the two style tables need not
      // number their entries alike.
      EXPECT_EQ(read.styles().get(b.styleAt(row, col)), original.styles().get(cell.style)) << where;
    });
    for (const auto& [col, info] : a.columns()) {
      // Widths are kept to the pixel (a seventh of a character).
      EXPECT_NEAR(b.findColumn(col)->width.value(), info.width.value(), 1.0 / 7) << col;
    }
    EXPECT_EQ(b.rowInfos(), a.rowInfos());
    EXPECT_EQ(b.merges(), a.merges());
    EXPECT_EQ(b.pageSetup(), a.pageSetup());
    EXPECT_EQ(b.displayGridlines(), a.displayGridlines());
    EXPECT_EQ(b.defaultRowHeight(), a.defaultRowHeight());
  }
}

}  // namespace
}  // namespace spreadsheet::xlsx
