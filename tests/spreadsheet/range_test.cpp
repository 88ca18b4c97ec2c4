/*
 * Tests the range, worksheet and workbook object API on a new workbook for each test. Each test
 * fills cells through Value, Cells or Range, then acts on them (delete, insert, format, merge,
 * copy, page set-up, close) and reads the result back through the same API. Where the API cannot
 * show a result, such as shared styles, merges or stored page set-up, the test reads the model
 * through detail::Access instead. Refused calls are checked by the error number they throw, taken
 * by errorNumberOf.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace sheetapp {
namespace {

using spreadsheet::CellValue;
using testing::AppTest;
using testing::errorNumberOf;

class RangeTest : public AppTest {
 protected:
  // Members are initialised in declaration order, so book must stay above sheet, which is taken
  // from it; gtest builds a new fixture for each test, so each test starts with its own workbook.
  Workbook& book = app().Workbooks().Add();
  Worksheet sheet = book.Sheets(1);
};

TEST_F(RangeTest, DeleteRowsTakesAnAscendingListOfRows) {
  // Cells A1:A6 hold 1 to 6, so after rows 2, 4 and 5 go, the survivors 1, 3 and 6 close up into
  // rows 1 to 3.
  for (int r = 1; r <= 6; ++r) sheet.Cells(r, 1).Value(r);
  sheet.DeleteRows({2, 4, 5});
  EXPECT_EQ(sheet.Cells(2, 1).Value(), CellValue::number(3));
  EXPECT_EQ(sheet.Cells(3, 1).Value(), CellValue::number(6));
  EXPECT_TRUE(sheet.Cells(4, 1).Value().isEmpty());
  // A descending list and a row 0 are both refused with 1004; the check on the next line shows
  // that the refused calls changed nothing.
  EXPECT_EQ(errorNumberOf([&] { sheet.DeleteRows({3, 2}); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { sheet.DeleteRows({0}); }), 1004);
  EXPECT_EQ(sheet.Cells(2, 1).Value(), CellValue::number(3));
}

TEST_F(RangeTest, CellsAndRangeAddressTheSameCells) {
  sheet.Cells(3, 2).Value("x");
  EXPECT_EQ(sheet.Range("B3").Value(), CellValue::text("x"));
  EXPECT_EQ(sheet.Cells(3, "b").Value(), CellValue::text("x"));
  // The corners can be given in any order: (5,3) and (2,1) still give the top-left corner first,
  // with absolute references by default.
  EXPECT_EQ(sheet.Range(sheet.Cells(5, 3), sheet.Cells(2, 1)).Address(), "$A$2:$C$5");
  EXPECT_EQ(sheet.Range("A2:C5").Address(false, false), "A2:C5");
  EXPECT_EQ(sheet.Columns("B:D").Address(), "$B:$D");
  EXPECT_EQ(sheet.Rows("2:3").Address(), "$2:$3");
  // Resize counts rows, then columns, from the anchor: 3 rows and 4 columns from B2 end at E4.
  EXPECT_EQ(sheet.Cells(2, 2).Resize(3, 4).Address(), "$B$2:$E$4");
  // Cells on a range counts from the range's top-left cell, so (2,2) inside B2:C3 is C3, not B2.
  EXPECT_EQ(sheet.Range("B2:C3").Cells(2, 2).Address(), "$C$3");
  EXPECT_EQ(sheet.Rows().Count(), 1048576);
  EXPECT_EQ(sheet.Columns().Count(), 16384);
  // Count gives cells: 5 rows times 3 columns is 15, while Rows().Count() on the same range gives
  // 5.
  EXPECT_EQ(sheet.Range("A1:C5").Count(), 15);
  EXPECT_EQ(sheet.Range("A1:C5").Rows().Count(), 5);
  EXPECT_EQ(errorNumberOf([&] { sheet.Range("A0"); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { sheet.Cells(0, 1); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { sheet.Cells(1, "1A"); }), 1004);
}

TEST_F(RangeTest, ValuesAreEnteredAsTyped) {
  // A leading apostrophe forces text and is dropped from the stored value; without it "00123"
  // becomes the number 123.
  sheet.Range("A1").Value("'00123");
  sheet.Range("A2").Value("00123");
  // The text format must be set before the entry: "00123" typed into B2 afterwards stays text.
  sheet.Columns("B:B").NumberFormat("@");
  sheet.Range("B2").Value("00123");
  sheet.Range("C1").Value(3.5);
  sheet.Range("C2").Value(true);
  EXPECT_EQ(sheet.Range("A1").Value(), CellValue::text("00123"));
  EXPECT_EQ(sheet.Range("A2").Value(), CellValue::number(123));
  EXPECT_EQ(sheet.Range("B2").Value(), CellValue::text("00123"));
  EXPECT_EQ(sheet.Range("C1").Value(), CellValue::number(3.5));
  EXPECT_EQ(sheet.Range("C2").Value(), CellValue::boolean(true));
  // A single value given to a block is written into every cell of it.
  sheet.Range("D1:E2").Value(0);
  EXPECT_EQ(sheet.Range("E2").Value(), CellValue::number(0));
}

TEST_F(RangeTest, BlockReadAndWriteInOneCall) {
  // ValueTable indices start at 1, rows before columns; cells that are not set are written as they
  // are.
  ValueTable table(2, 3);
  table(1, 1) = CellValue::text("'007");
  table(1, 3) = CellValue::number(9);
  table(2, 2) = CellValue::text("名称");
  sheet.Range("B2:D3").Values(table);
  // Reading from A1 shifts every index by one row and one column, so table(1,1), written to B2,
  // comes back at back(2,2), without its apostrophe.
  const ValueTable back = sheet.Range("A1:D3").Values();
  ASSERT_EQ(back.Rows(), 3);
  ASSERT_EQ(back.Columns(), 4);
  EXPECT_EQ(back(2, 2), CellValue::text("007"));
  EXPECT_EQ(back(2, 4), CellValue::number(9));
  EXPECT_EQ(back(3, 3), CellValue::text("名称"));
  EXPECT_TRUE(back(1, 1).isEmpty());
  // An index outside the table raises 9, not 1004.
  EXPECT_EQ(errorNumberOf([&] { back(4, 1); }), 9);
  // A range larger than the table gets #N/A beyond it, as the application fills it.
  sheet.Range("F1:F3").Values(ValueTable(2, 1));
  EXPECT_EQ(sheet.Range("F3").Value(), CellValue::error(spreadsheet::ErrorCode::NA));
}

TEST_F(RangeTest, EndFindsTheLastRowAndColumn) {
  const int bottom = sheet.Rows().Count();
  // In an empty column, End(xlUp) from the last row runs all the way to row 1.
  EXPECT_EQ(sheet.Cells(bottom, 2).End(XlDirection::xlUp).Row(), 1);  // empty column
  sheet.Range("B1").Value("h");
  sheet.Range("B2").Value("a");
  sheet.Range("B3").Value("b");
  sheet.Range("B7").Value("c");
  EXPECT_EQ(sheet.Cells(bottom, "B").End(XlDirection::xlUp).Row(), 7);
  // B4 to B6 are empty, so moving up from B7 stops at the next filled cell, B3, not at the edge of
  // the block.
  EXPECT_EQ(sheet.Range("B7").End(XlDirection::xlUp).Row(), 3);  // jumps the gap to the next value
  EXPECT_EQ(sheet.Range("B3").End(XlDirection::xlUp).Row(), 1);  // runs to the top of the block
  EXPECT_EQ(sheet.Range("B1").End(XlDirection::xlDown).Row(), 3);
  // Nothing lies below B7, so moving down reaches the sheet's last row.
  EXPECT_EQ(sheet.Range("B7").End(XlDirection::xlDown).Row(), bottom);
  sheet.Range("B7").ClearContents();
  EXPECT_EQ(sheet.Cells(bottom, "B").End(XlDirection::xlUp).Row(), 3);
  sheet.Range("E3").Value(1);
  // From the last column of row 3, End(xlToLeft) stops at E3, the only filled cell there; row 4 is
  // empty, so it runs to column 1.
  EXPECT_EQ(sheet.Cells(3, sheet.Columns().Count()).End(XlDirection::xlToLeft).Column(), 5);
  EXPECT_EQ(sheet.Cells(4, sheet.Columns().Count()).End(XlDirection::xlToLeft).Column(), 1);
}

TEST_F(RangeTest, FormatsAreSharedStylesAndWholeColumnsCarryThem) {
  sheet.Range("A1:C1").Value("t");
  // The style count is taken before formatting, so the bound below measures only the styles the
  // title's formatting adds.
  const auto stylesBefore = sheetapp::detail::Access::model(book).styles().size();
  auto title = sheet.Range("A1:C1");
  title.Font().Name("宋体");
  title.Font().Size(14);
  title.Font().Bold(true);
  // Colours pack red in the low byte, then green times 256, then blue times 65536: 255 is
  // Rgb{255,0,0}, and 173 + 256*216 + 65536*230 is Rgb{173,216,230}.
  title.Font().Color(255);
  title.Interior().Color(173 + 256 * 216 + 65536 * 230);
  title.HorizontalAlignment(XlHAlign::xlCenter);
  title.VerticalAlignment(XlVAlign::xlCenter);
  title.WrapText(true);
  title.Borders().LineStyle(XlLineStyle::xlContinuous);
  title.Borders().Weight(XlBorderWeight::xlThin);
  const auto& model = sheetapp::detail::Access::model(book);
  const auto& s = model.sheet(0);
  // The three cells share one style index instead of each holding its own copy.
  EXPECT_EQ(s.styleAt(1, 1), s.styleAt(1, 3));  // one style for the three cells
  const auto& style = model.styles().get(s.styleAt(1, 2));
  EXPECT_TRUE(style.font.bold);
  EXPECT_EQ(style.font.size, 14);
  EXPECT_EQ(style.font.color, (spreadsheet::Rgb{255, 0, 0}));
  EXPECT_EQ(style.fill, (spreadsheet::Rgb{173, 216, 230}));
  EXPECT_EQ(style.horizontal, spreadsheet::HorizontalAlignment::Center);
  EXPECT_EQ(style.vertical, spreadsheet::VerticalAlignment::Center);
  EXPECT_TRUE(style.wrapText);
  EXPECT_EQ(style.borders.left.style, spreadsheet::BorderStyle::Thin);
  EXPECT_EQ(style.borders.bottom.style, spreadsheet::BorderStyle::Thin);
  EXPECT_EQ(title.Interior().Color(), 173 + 256 * 216 + 65536 * 230);
  EXPECT_EQ(title.HorizontalAlignment(), XlHAlign::xlCenter);
  // Each change interns one new style: 9 changes, not 27.
  EXPECT_LE(model.styles().size(), stylesBefore + 10);
  title.Interior().ColorIndex(0);
  // ColorIndex(0) reads back as Interior::kNoFill, not as a colour number.
  EXPECT_EQ(title.Interior().Color(), sheetapp::Interior::kNoFill);

  sheet.Range("B5").Value(1);
  sheet.Columns("B:B").NumberFormat("@");
  EXPECT_EQ(sheet.Range("B5").NumberFormat(), "@");    // stored cell
  // B900 has no stored cell, so its format comes from column B's format.
  EXPECT_EQ(sheet.Range("B900").NumberFormat(), "@");  // empty cell: the column's format
  // B1 already had a style of its own; the column's number format is added to it without dropping
  // its bold font.
  EXPECT_EQ(sheet.Range("B1").Font().Bold(), true);    // its own format kept besides
  EXPECT_EQ(sheet.Range("C900").NumberFormat(), "General");
  // An enum value outside the known ones and a font size of 0 are both refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { title.HorizontalAlignment(static_cast<XlHAlign>(12345)); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { title.Font().Size(0); }), 1004);
}

TEST_F(RangeTest, WidthsHeightsAndAutoFit) {
  sheet.Columns("C:D").ColumnWidth(20);
  EXPECT_EQ(sheet.Range("D1").ColumnWidth(), 20);
  sheet.Rows(2).RowHeight(30);
  EXPECT_EQ(sheet.Range("A2").RowHeight(), 30);
  // A width of 300 is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { sheet.Columns(1).ColumnWidth(300); }), 1004);

  sheet.Range("A1").Value("1234567890");
  // Full-width characters count two units each, so B1 measures twelve against A1's ten digits; the
  // check below expects B to be 2 wider than A.
  sheet.Range("B1").Value("货号货号货号");  // six full-width characters count twelve
  sheet.Range("E1").Value("x");
  sheet.Columns("A:B").AutoFit();
  const double a = sheet.Range("A1").ColumnWidth();
  const double b = sheet.Range("B1").ColumnWidth();
  EXPECT_GT(a, 10);
  EXPECT_LT(a, 12);
  EXPECT_NEAR(b - a, 2, 0.01);
  // AutoFit changes only columns A and B; E keeps the default width of 8.43.
  EXPECT_EQ(sheet.Range("E1").ColumnWidth(), 8.43);  // outside the fitted columns
  sheet.Range("A1").Font().Size(22);
  sheet.Columns("A").AutoFit();
  // At font size 22, the expected width is the earlier width a doubled, less a constant 0.71 that
  // is not doubled.
  EXPECT_NEAR(sheet.Range("A1").ColumnWidth(), 2 * a - 0.71, 0.05);

  // Wrapped text takes as many lines as the column's width in characters needs; the width
  // already leaves out the cell's padding.
  sheet.Range("C5").Value("一二三四五六七八九十一二三四五六七八九十一");  // 42 columns wide
  sheet.Range("C5").WrapText(true);
  sheet.Range("C7").Value("6901028075831");  // 13 digits of a 10-point font: 11.8 columns
  sheet.Range("C7").Font().Size(10);
  sheet.Range("C7").WrapText(true);
  sheet.Columns("C").ColumnWidth(12);
  sheet.Rows("5:7").AutoFit();
  // The text is 42 units wide and the column is 12: 42 / 12 = 3.5, which rounds up to 4 lines of
  // 13.5 points, or 54.
  EXPECT_EQ(sheet.Range("C5").RowHeight(), 4 * 13.5);  // 42 / 12 -> 4 lines
  // 11.8 units fit in the 12-unit width, so the row keeps one line, which is lower than 13.5 in a
  // 10-point font.
  EXPECT_LT(sheet.Range("C7").RowHeight(), 13.5);      // one line fits
  // AutoFit needs whole rows or columns; a plain block is refused.
  EXPECT_EQ(errorNumberOf([&] { sheet.Range("A1:B2").AutoFit(); }), 1004);
}

TEST_F(RangeTest, InsertAndDeleteWholeRowsAndColumns) {
  sheet.Range("A1").Value("h1");
  sheet.Range("A2").Value("r2");
  sheet.Range("A2").Interior().Color(65535);
  sheet.Range("B3").Value("r3");
  // Inserting at row 2 moves every row from 2 down by one: A2 goes to A3 and B3 to B4.
  sheet.Rows(2).Insert();
  EXPECT_EQ(sheet.Range("A3").Value(), CellValue::text("r2"));
  EXPECT_EQ(sheet.Range("B4").Value(), CellValue::text("r3"));
  EXPECT_TRUE(sheet.Range("A2").Value().isEmpty());
  // Row 3 holds the coloured cell that was moved from A2, so the row inserted at 4 takes its
  // interior colour.
  sheet.Rows(4).Insert();  // takes the format of the row above
  EXPECT_EQ(sheet.Range("A4").Interior().Color(), 65535);
  sheet.Range("C:D").Insert();
  sheet.Range("E1").Value("e");
  // Two columns were inserted at C, then E1 was filled; deleting A:B moves E1 left by two, to C1.
  sheet.Columns("A:B").Delete();
  EXPECT_EQ(sheet.Range("C1").Value(), CellValue::text("e"));
  EXPECT_EQ(sheet.Range("B1").Value(), CellValue());
  sheet.Range("A5").EntireRow().Delete();
  // Insert and Delete need entire rows or columns; a block or a single cell is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { sheet.Range("A1:B2").Delete(); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { sheet.Range("A1").Insert(); }), 1004);
}

// As the application does: an insert that would push a value off the sheet is refused,
// naming the file; one that pushes off only empty or formatted cells goes ahead.
TEST_F(RangeTest, AnInsertThatWouldPushValuesOffTheSheetIsRefused) {
  // Saving as xlExcel8 limits the sheet to the .xls grid, so row 65536 and column IV are its last
  // row and column.
  book.SaveAs("D:\\满.xls", XlFileFormat::xlExcel8);
  struct Case {
    const char* filled;  // a cell at the edge of the sheet's grid
    bool rows;
    const char* insert;
    const char* refusal;
  };
  // Each case fills one cell at the grid's edge, then inserts rows or columns above it or to its
  // left; inserting rows 2:3 moves B65535 down by two, past the last row.
  const Case cases[] = {
      {"A65536", true, "1:1",
       "无法插入行：工作表“Sheet1”已满，插入会把第 65536 行的数据移出工作表（文件：D:\\满.xls）"},
      {"B65535", true, "2:3",
       "无法插入行：工作表“Sheet1”已满，插入会把第 65535 行的数据移出工作表（文件：D:\\满.xls）"},
      {"IV1", false, "B:B",
       "无法插入列：工作表“Sheet1”已满，插入会把第 IV 列的数据移出工作表（文件：D:\\满.xls）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filled);
    sheet.Range(c.filled).Value("last");
    // Rows and Columns give the same type, so one variable can hold either target.
    auto target = c.rows ? sheet.Rows(c.insert) : sheet.Columns(c.insert);
    try {
      target.Insert();
      ADD_FAILURE() << "not refused";
    } catch (const platform::Error& refused) {
      EXPECT_EQ(refused.number(), 1004);
      EXPECT_EQ(refused.description(), c.refusal);
    }
    // A refused insert moves nothing, so the edge cell still holds its value.
    EXPECT_EQ(sheet.Range(c.filled).Value(), CellValue::text("last"));  // nothing moved
    sheet.Range(c.filled).ClearContents();
    sheet.Range(c.filled).Interior().Color(65535);  // a format alone is no reason to refuse
    // Once the edge cell holds only a colour, the same insert succeeds and pushes the formatted
    // cell off the sheet.
    target.Insert();
  }
}

TEST_F(RangeTest, HiddenRowsAndMergedAreasCanBeShownAndUndone) {
  auto& model = sheetapp::detail::Access::model(book).sheet(0);
  // The model is changed directly, so the API has to treat both the hidden flag and a height of 0
  // as hidden.
  model.rowInfo(3).hidden = true;
  model.rowInfo(4).height = 0;  // a row of no height is hidden too
  // Hidden on several rows is true for 3:4, where both rows are hidden, and false for 2:3, where
  // row 2 is not.
  EXPECT_TRUE(sheet.Rows("3:4").Hidden());
  EXPECT_FALSE(sheet.Rows("2:3").Hidden());
  sheet.Rows("3:4").Hidden(false);
  EXPECT_FALSE(sheet.Rows(3).Hidden());
  EXPECT_FALSE(sheet.Rows(4).Hidden());
  // Unhiding a row of height 0 gives it the sheet's default height, not 0.
  EXPECT_EQ(sheet.Rows(4).RowHeight(), model.defaultRowHeight());
  sheet.Columns("C").Hidden(true);
  EXPECT_TRUE(sheet.Columns("C").Hidden());
  // Hidden needs whole rows or columns; a block is refused.
  EXPECT_EQ(errorNumberOf([&] { sheet.Range("A1:B2").Hidden(); }), 1004);

  sheet.Range("A1:C1").Merge();
  sheet.Range("B3:C4").Merge();
  EXPECT_FALSE(sheet.Range("A2:D2").MergeCells());
  // Rows 4:9 overlap the B3:C4 merge in row 4, which is enough for MergeCells to be true.
  EXPECT_TRUE(sheet.Rows("4:9").MergeCells());
  // UnMerge removes B3:C4 as a whole, although its row 3 lies above the range; A1:C1 does not
  // touch rows 4 to 9 and stays.
  sheet.Rows("4:9").UnMerge();
  EXPECT_EQ(model.merges().size(), 1u);  // the title's stays
  EXPECT_TRUE(sheet.Range("A1").MergeCells());
}

TEST_F(RangeTest, CopyAndPasteFormats) {
  sheet.Range("A1").Value("a");
  sheet.Range("B1").Value(2);
  sheet.Range("A1:B1").Font().Bold(true);
  sheet.Range("A1:B1").Merge();
  // Copying the merged, bold A1:B1 to D3 creates a second merge, D3:E3; only the first cell's
  // value survives, but each cell's format is copied.
  sheet.Range("A1:B1").Copy(sheet.Range("D3"));
  EXPECT_EQ(sheet.Range("D3").Value(), CellValue::text("a"));
  EXPECT_TRUE(sheet.Range("E3").Value().isEmpty());  // merge kept the first value only
  EXPECT_TRUE(sheet.Range("E3").Font().Bold());
  EXPECT_EQ(sheetapp::detail::Access::model(book).sheet(0).merges().size(), 2u);

  auto& other = app().Workbooks().Add();
  auto target = other.Sheets(1);
  target.Range("A1:B1").Value("keep");
  sheet.Range("A1:B1").Copy();
  // Only formats are pasted, so the target cells keep the value "keep" while gaining bold.
  target.Range("A1:B1").PasteSpecial(XlPasteType::xlPasteFormats);
  app().CutCopyMode(false);
  EXPECT_EQ(target.Range("A1").Value(), CellValue::text("keep"));
  EXPECT_TRUE(target.Range("B1").Font().Bold());
  // After CutCopyMode(false) there is nothing left to paste, so PasteSpecial is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { target.Range("A1").PasteSpecial(XlPasteType::xlPasteFormats); }),
            1004);
}

TEST_F(RangeTest, AValueGivenToAMergedAreaStaysInItsFirstCell) {
  sheet.Range("A1:C1").Merge();
  // The merge A1:C1 takes the value only in A1; D1 and each cell of row 2 get it as usual.
  sheet.Range("A1:D2").Value("标题");
  EXPECT_EQ(sheet.Range("A1").Value(), CellValue::text("标题"));
  EXPECT_TRUE(sheet.Range("B1").Value().isEmpty());
  EXPECT_TRUE(sheet.Range("C1").Value().isEmpty());
  EXPECT_EQ(sheet.Range("D1").Value(), CellValue::text("标题"));
  EXPECT_EQ(sheet.Range("B2").Value(), CellValue::text("标题"));
}

TEST_F(RangeTest, PageSetupInPointsKeptInInches) {
  auto setup = sheet.PageSetup();
  // The setters below run while PrintCommunication is off; the model is read only after it is
  // turned back on.
  app().PrintCommunication(false);
  setup.PrintTitleRows("$1:$2");
  setup.CenterFooter("&\"宋体,常规\"第 &P 页共&N页");
  setup.Orientation(XlPageOrientation::xlPortrait);
  setup.FitToPagesWide(1);
  // FitToPagesTall(false) is stored as 0; with fit-to-pages set, the stored zoom stays unset.
  setup.FitToPagesTall(false);
  // Margins are given in points through InchesToPoints but stored in inches, so 0.2 inches comes
  // back from the model as 0.2.
  setup.LeftMargin(app().InchesToPoints(0.2));
  setup.BottomMargin(app().InchesToPoints(0.59));
  setup.FooterMargin(app().InchesToPoints(0.4));
  setup.CenterHorizontally(true);
  setup.PaperSize(XlPaperSize::xlPaperA4);
  setup.PrintArea("$A$1:$J$40");
  app().PrintCommunication(true);
  const auto& ps = sheetapp::detail::Access::model(book).sheet(0).pageSetup();
  EXPECT_EQ(ps.printTitleRows, (spreadsheet::RowSpan{1, 2}));
  EXPECT_EQ(ps.centerFooter, "&\"宋体,常规\"第 &P 页共&N页");
  EXPECT_FALSE(ps.zoom.has_value());
  EXPECT_EQ(ps.fitToPagesWide, 1);
  EXPECT_EQ(ps.fitToPagesTall, 0);
  EXPECT_DOUBLE_EQ(ps.leftMargin, 0.2);
  EXPECT_DOUBLE_EQ(ps.bottomMargin, 0.59);
  EXPECT_DOUBLE_EQ(ps.footerMargin, 0.4);
  EXPECT_TRUE(ps.centerHorizontally);
  EXPECT_EQ(setup.PrintArea(), "$A$1:$J$40");
  EXPECT_EQ(setup.PrintTitleRows(), "$1:$2");
  // A print area that is not a range reference is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { setup.PrintArea("nonsense"); }), 1004);
}

TEST_F(RangeTest, SheetsWindowsAndPrintingWithoutAPrinter) {
  EXPECT_EQ(book.Sheets().Count(), 1);
  EXPECT_EQ(sheet.Name(), "Sheet1");
  sheet.Name("汇总结果");
  EXPECT_EQ(book.Sheets("汇总结果").Index(), 1);
  // A sheet asked for by its old name, or by an index past the last sheet, raises 9; a duplicate
  // or invalid name raises 1004 instead.
  EXPECT_EQ(errorNumberOf([&] { book.Sheets("Sheet1"); }), 9);
  EXPECT_EQ(errorNumberOf([&] { book.Sheets(2); }), 9);
  auto second = book.Sheets().Add();
  EXPECT_EQ(second.Name(), "Sheet2");
  EXPECT_EQ(errorNumberOf([&] { second.Name("汇总结果"); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { second.Name("a/b"); }), 1004);
  book.Windows(1).DisplayGridlines(false);
  EXPECT_FALSE(sheetapp::detail::Access::model(book).sheet(0).displayGridlines());
  // If PrintOut throws nothing, the lambda returns an error numbered 0, and the check for 1004
  // then fails.
  const platform::Error printError = [&] {
    try {
      sheet.PrintOut();
    } catch (const platform::Error& e) {
      return e;
    }
    return platform::Error(0, "");
  }();
  EXPECT_EQ(printError.number(), 1004);
  // Only a fixed substring of the message is checked, not the whole text.
  EXPECT_NE(printError.description().find("打印机"), std::string::npos);
}

TEST_F(RangeTest, AClosedWorkbookRefusesFurtherUse) {
  // The cell handle is taken before the close, so the test shows that an existing handle is
  // refused after it, as well as new lookups.
  auto cell = sheet.Range("A1");
  EXPECT_EQ(app().Workbooks().Count(), 1);
  book.Close(false);
  EXPECT_EQ(app().Workbooks().Count(), 0);
  EXPECT_EQ(errorNumberOf([&] { cell.Value(); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { book.Sheets(1); }), 1004);
  // The second Close is expected to give number 0.
  EXPECT_EQ(errorNumberOf([&] { book.Close(true); }), 0);  // closing twice is harmless
}

}  // namespace
}  // namespace sheetapp
