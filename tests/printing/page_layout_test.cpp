#include "platform/printing/page_layout.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/printing/sheet_printout.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/semantics/font_advances.h"
#include "print_fixtures.h"

namespace printing {
namespace {

using spreadsheet::Font;

TEST(ColumnWidth, CharacterUnitsToPixelsAsTheApplicationDoes) {
  Font songti;  // 宋体 11, the workbooks' default font
  EXPECT_EQ(sheetapp::maxDigitWidthPixels(songti), 8);
  songti.size = 12;
  EXPECT_EQ(sheetapp::maxDigitWidthPixels(songti), 8);
  songti.size = 10;
  EXPECT_EQ(sheetapp::maxDigitWidthPixels(songti), 7);
  EXPECT_EQ(sheetapp::maxDigitWidthPixels(Font{"Calibri", 11}), 7);
  EXPECT_EQ(sheetapp::maxDigitWidthPixels(Font{"Arial", 10}), 7);

  EXPECT_EQ(spreadsheet::columnWidthPixels(8.43, 8), 72);  // the default column of a 宋体 workbook
  EXPECT_EQ(spreadsheet::columnWidthPixels(8.43, 7), 64);
  EXPECT_EQ(spreadsheet::columnWidthPixels(10, 8), 85);
  EXPECT_EQ(spreadsheet::columnWidthPixels(0.5, 8), 7);
  EXPECT_EQ(spreadsheet::columnWidthPixels(0, 8), 0);

  spreadsheet::WorkbookModel book = testing::makePrintSheet(1, 3, 10);
  spreadsheet::SheetModel& sheet = book.sheet(0);
  sheet.column(2).hidden = true;
  sheet.rowInfo(2).height = 20.25;
  const SheetMetrics metrics(testing::firstSheet(book), 3, 4);
  EXPECT_DOUBLE_EQ(metrics.columnWidth(1), 85 * 0.75);
  EXPECT_DOUBLE_EQ(metrics.columnWidth(2), 0);
  EXPECT_DOUBLE_EQ(metrics.columnWidth(4), 72 * 0.75);  // default width 8.43
  EXPECT_DOUBLE_EQ(metrics.columnsWidth(1, 4), (85 + 85 + 72) * 0.75);
  EXPECT_DOUBLE_EQ(metrics.rowsHeight(1, 3), 30 + 20.25 + 15);  // row 3: one line of 宋体 12
}

// Checks the rules every layout of a sheet with title rows 1-2 must keep.
void expectSoundPagination(const spreadsheet::SheetModel& sheet, const SheetMetrics& metrics,
                           const SheetPageLayout& layout, const spreadsheet::CellRange& range) {
  const double roomHeight =
      (layout.paperSize.height() - layout.margins.top - layout.margins.bottom) / layout.scale;
  const double titles = metrics.rowsHeight(1, 2);
  int nextRow = range.first.row;
  for (std::size_t i = 0; i < layout.pages.size(); ++i) {
    const PrintedPage& page = layout.pages[i];
    EXPECT_EQ(page.firstRow, nextRow) << "rows are skipped or repeated at page " << i + 1;
    EXPECT_EQ(page.withTitleRows, i > 0) << "title rows on page " << i + 1;
    const double used = metrics.rowsHeight(page.firstRow, page.lastRow) + (i > 0 ? titles : 0);
    if (page.lastRow > page.firstRow) EXPECT_LE(used, roomHeight + 1e-6) << "page " << i + 1;
    if (page.lastRow < range.last.row) {
      EXPECT_GT(used + metrics.rowHeight(page.lastRow + 1), roomHeight)
          << "page " << i + 1 << " ends early";
    }
    nextRow = page.lastRow + 1;
  }
  EXPECT_EQ(nextRow, range.last.row + 1);
  (void)sheet;
}

TEST(PageLayout, OnePageWideWithTitleRowsOnEveryPage) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(200);
  const spreadsheet::SheetModel& sheet = book.sheet(0);
  const auto range = printedRange(testing::firstSheet(book));
  ASSERT_TRUE(range);
  EXPECT_EQ(*range, (spreadsheet::CellRange{{1, 1}, {202, 11}}));
  const SheetMetrics metrics(testing::firstSheet(book), 202, 11);
  const SheetPageLayout layout = layoutPages(testing::firstSheet(book), metrics, *range);

  // 11 columns of 85 px are 701.25 pt; A4 less 0.4 inch of margins leaves 566.4 pt: 80 %.
  EXPECT_DOUBLE_EQ(layout.scale, 0.80);
  const double printable = layout.paperSize.width() - layout.margins.left - layout.margins.right;
  EXPECT_LE(metrics.columnsWidth(1, 11) * layout.scale, printable);
  EXPECT_GT(metrics.columnsWidth(1, 11) * (layout.scale + 0.01), printable);
  for (const PrintedPage& page : layout.pages) {
    EXPECT_EQ(page.firstCol, 1);
    EXPECT_EQ(page.lastCol, 11);
    EXPECT_DOUBLE_EQ(page.origin.x(), 0.2 * 72);
    EXPECT_DOUBLE_EQ(page.origin.y(), 0.2 * 72);
  }
  // 785 pt of height at 80 % hold 62 rows of 15 pt (one line of 宋体 12 pt; the rows have no
  // height of their own) besides the 45 pt of title rows.
  ASSERT_EQ(layout.pages.size(), 4u);
  EXPECT_EQ(layout.pages[0].lastRow, 64);
  EXPECT_EQ(layout.pages[1].lastRow, 126);
  expectSoundPagination(sheet, metrics, layout, *range);
}

TEST(PageLayout, RowsAreNeverSplitAndTallRowsStandAlone) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(120);
  spreadsheet::SheetModel& sheet = book.sheet(0);
  sheet.rowInfo(50).height = 409;  // the highest row the application allows
  sheet.rowInfo(51).height = 409;
  sheet.rowInfo(52).height = 409;
  const auto range = printedRange(testing::firstSheet(book));
  const SheetMetrics metrics(testing::firstSheet(book), range->last.row, 11);
  const SheetPageLayout layout = layoutPages(testing::firstSheet(book), metrics, *range);
  expectSoundPagination(sheet, metrics, layout, *range);
  // Two of the tall rows fit on one page (818 + 43.5 < 981 at 80 %), the third goes on.
  EXPECT_EQ(layout.pages[0].lastRow, 49);
  EXPECT_EQ(layout.pages[1].firstRow, 50);
  EXPECT_EQ(layout.pages[1].lastRow, 51);
}

TEST(PageLayout, PrintAreaCentringZoomAndNothingToPrint) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(30, 4, 10);
  spreadsheet::SheetModel& sheet = book.sheet(0);
  sheet.pageSetup().printArea = spreadsheet::CellRange{{1, 1}, {12, 4}};
  sheet.pageSetup().centerHorizontally = true;
  auto range = printedRange(testing::firstSheet(book));
  EXPECT_EQ(*range, (spreadsheet::CellRange{{1, 1}, {12, 4}}));
  SheetMetrics metrics(testing::firstSheet(book), 12, 4);
  SheetPageLayout layout = layoutPages(testing::firstSheet(book), metrics, *range);
  ASSERT_EQ(layout.pages.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.scale, 1.0);  // fitting never enlarges
  const double width = 4 * 85 * 0.75;
  EXPECT_NEAR(layout.pages[0].origin.x(), (layout.paperSize.width() - width) / 2, 1e-9);

  // Landscape at a fixed zoom of 400 %: 3 columns of 63.75 pt fit across 813 pt, rows 1-7
  // (30 pt and 15 pt each) down 538 pt; the pages run down, then over, with the title rows on the
  // later pages.
  sheet.pageSetup().zoom = 400;
  sheet.pageSetup().orientation = spreadsheet::Orientation::Landscape;
  sheet.pageSetup().centerHorizontally = false;
  layout = layoutPages(testing::firstSheet(book), metrics, *range);
  EXPECT_GT(layout.paperSize.width(), layout.paperSize.height());
  EXPECT_DOUBLE_EQ(layout.scale, 4.0);
  ASSERT_EQ(layout.pages.size(), 4u);
  const int expected[4][4] = {{1, 3, 1, 7}, {1, 3, 8, 12}, {4, 4, 1, 7}, {4, 4, 8, 12}};
  for (int i = 0; i < 4; ++i) {
    const PrintedPage& page = layout.pages[i];
    EXPECT_EQ((std::array{page.firstCol, page.lastCol, page.firstRow, page.lastRow}),
              (std::array{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}))
        << "page " << i + 1;
    EXPECT_EQ(page.withTitleRows, page.firstRow > 2);
  }

  spreadsheet::WorkbookModel empty;
  empty.addSheet("Sheet1").setValue(3, 3, spreadsheet::CellValue::text(""));
  EXPECT_FALSE(printedRange(testing::firstSheet(empty)));
  EXPECT_EQ(SheetPrintout(empty, 0, "x.xls").pageCount(), 0);
}

}  // namespace
}  // namespace printing
