/*
 * Tests for the sheet model's structural edits and its style table. The sheet tests fill a sheet
 * with values, row heights, column widths, merges, print titles, print area and row breaks. They
 * then insert or delete rows or columns and check that all of these shift together. One test also
 * requires deleteRowList on a list to leave exactly what deleting each listed row from the bottom
 * leaves.
 */
#include "platform/spreadsheet/model/workbook_model.h"

#include <gtest/gtest.h>

namespace spreadsheet {
namespace {

TEST(SheetModel, InsertAndDeleteRowsMoveCellsFormatsAndMerges) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Sheet1");
  sheet.setValue(1, 1, CellValue::text("header"));
  sheet.setValue(3, 2, CellValue::number(42));
  sheet.rowInfo(3).height = 30;
  sheet.merges().push_back({{3, 1}, {4, 3}});
  sheet.pageSetup().printTitleRows = RowSpan{1, 2};
  sheet.pageSetup().rowBreaks = {3};

  // Inserting one row at row 1 moves every row down by one: the header goes to row 2 and the 42
  // from row 3 to 4. The merge rows 3-4 become 4-5, the title rows 1-2 become 2-3 and the break at
  // 3 becomes 4.
  sheet.insertRows(1, 1);
  EXPECT_TRUE(sheet.value(1, 1).isEmpty());
  EXPECT_EQ(sheet.value(2, 1).asText(), "header");
  EXPECT_EQ(sheet.value(4, 2).asNumber(), 42);
  EXPECT_EQ(*sheet.findRowInfo(4)->height, 30);
  EXPECT_EQ(sheet.merges().front(), (CellRange{{4, 1}, {5, 3}}));
  EXPECT_EQ(*sheet.pageSetup().printTitleRows, (RowSpan{2, 3}));
  EXPECT_EQ(sheet.pageSetup().rowBreaks, std::vector<int>{4});  // a break moves with its row

  // This removes rows 2 and 3, the header and an empty row, so row 4 moves up by two: 42 lands in
  // row 2, the merge becomes rows 2-3 and the break at 4 becomes 2.
  sheet.deleteRows(2, 2);
  EXPECT_EQ(sheet.pageSetup().rowBreaks, std::vector<int>{2});  // before the row taking its place
  EXPECT_EQ(sheet.value(2, 2).asNumber(), 42);
  EXPECT_EQ(sheet.merges().front(), (CellRange{{2, 1}, {3, 3}}));
  EXPECT_EQ(sheet.lastRowWithValue(2), 2);
  // Column 5 holds no value at all, yet the expected result is 1, not 0.
  EXPECT_EQ(sheet.lastRowWithValue(5), 1);
}

TEST(SheetModel, DeletingARowListLeavesWhatDeletingEachFromTheBottomLeaves) {
  auto build = [](WorkbookModel& book) -> SheetModel& {
    SheetModel& sheet = book.addSheet("S");
    for (int r = 1; r <= 12; ++r) {
      sheet.setValue(r, 1, CellValue::number(r));
      sheet.rowInfo(r).height = 10 + r;
    }
    sheet.merges().push_back({{1, 1}, {1, 4}});    // above every deleted row
    sheet.merges().push_back({{4, 2}, {6, 2}});    // loses its middle row
    sheet.merges().push_back({{8, 1}, {9, 1}});    // both rows deleted
    sheet.merges().push_back({{11, 1}, {12, 2}});  // below, moves up
    sheet.pageSetup().printTitleRows = RowSpan{1, 2};
    sheet.pageSetup().printArea = CellRange{{1, 1}, {10, 4}};
    sheet.pageSetup().rowBreaks = {4, 8, 9, 11};  // 8 and 9 deleted: one break before row 10
    return sheet;
  };
  // Deleting 3, 5, 8 and 9 leaves the values 1, 2, 4, 6, 7, 10, 11 and 12 in rows 1 to 8; row 20
  // lies past the data and removes nothing.
  const std::vector<int> rows = {3, 5, 8, 9, 20};
  WorkbookModel oneByOne, atOnce;
  SheetModel& expected = build(oneByOne);
  // Deleting from the bottom up means each deletion leaves the numbers of the rows still to be
  // deleted unchanged.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) expected.deleteRows(*it, 1);
  SheetModel& actual = build(atOnce);
  actual.deleteRowList(rows);

  for (int r = 1; r <= 12; ++r) {
    EXPECT_EQ(actual.value(r, 1).asNumber(), expected.value(r, 1).asNumber()) << r;
    EXPECT_EQ(actual.findRowInfo(r) != nullptr, expected.findRowInfo(r) != nullptr) << r;
    if (actual.findRowInfo(r) && expected.findRowInfo(r)) {
      EXPECT_EQ(*actual.findRowInfo(r), *expected.findRowInfo(r)) << r;
    }
  }
  EXPECT_EQ(actual.value(3, 1).asNumber(), 4);
  EXPECT_EQ(actual.lastRow(), 8);
  EXPECT_EQ(actual.merges(), expected.merges());
  // Merge 4-6 becomes 3-4, merge 8-9 is dropped and merge 11-12 becomes 7-8, beside the untouched
  // merge on row 1.
  EXPECT_EQ(actual.merges().size(), 3u);
  EXPECT_EQ(actual.pageSetup().printTitleRows, expected.pageSetup().printTitleRows);
  EXPECT_EQ(actual.pageSetup().printArea, expected.pageSetup().printArea);
  EXPECT_EQ(actual.pageSetup().printArea->last.row, 6);
  EXPECT_EQ(actual.pageSetup().rowBreaks, expected.pageSetup().rowBreaks);
  EXPECT_EQ(actual.pageSetup().rowBreaks, (std::vector<int>{3, 6, 7}));
}

TEST(SheetModel, DeleteColumnsDropsCellsAndShrinksMerges) {
  WorkbookModel book;
  SheetModel& sheet = book.addSheet("S");
  for (int c = 1; c <= 5; ++c) sheet.setValue(1, c, CellValue::number(c));
  sheet.column(4).width = 20;
  sheet.merges().push_back({{2, 2}, {2, 4}});
  sheet.deleteColumns(2, 2);
  EXPECT_EQ(sheet.value(1, 2).asNumber(), 4);
  EXPECT_EQ(sheet.lastCol(), 3);
  EXPECT_EQ(*sheet.findColumn(2)->width, 20);
  EXPECT_TRUE(sheet.merges().empty());  // a merge shrunk to one cell is no merge
}

TEST(SheetModel, InsertsPushFormatsPastTheGridEdgeOffTheSheet) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("S");
  for (int c = 250; c <= 256; ++c) sheet.column(c).width = 9;
  sheet.rowInfo(65536).height = 20;
  sheet.rowInfo(65535).height = 25;
  // The Xls grid ends at column 256 and row 65536. Widths from column 250 shift to 254 and those
  // pushed past 256 are dropped. The row-65535 height moves to 65536, replacing the height pushed
  // off the sheet.
  sheet.insertColumns(2, 4);
  sheet.insertRows(1, 1);
  EXPECT_EQ(sheet.columns().rbegin()->first, 256);
  EXPECT_EQ(*sheet.findColumn(254)->width, 9);
  EXPECT_EQ(sheet.rowInfos().rbegin()->first, 65536);
  EXPECT_EQ(*sheet.findRowInfo(65536)->height, 25);
}

TEST(StyleTable, EqualStylesShareOneId) {
  StyleTable table;
  Style bold;
  bold.font.bold = true;
  const StyleId a = table.intern(bold);
  const StyleId b = table.intern(bold);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(table.intern(Style{}), 0u);
}

}  // namespace
}  // namespace spreadsheet
