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

  sheet.insertRows(1, 1);
  EXPECT_TRUE(sheet.value(1, 1).isEmpty());
  EXPECT_EQ(sheet.value(2, 1).asText(), "header");
  EXPECT_EQ(sheet.value(4, 2).asNumber(), 42);
  EXPECT_EQ(*sheet.findRowInfo(4)->height, 30);
  EXPECT_EQ(sheet.merges().front(), (CellRange{{4, 1}, {5, 3}}));
  EXPECT_EQ(*sheet.pageSetup().printTitleRows, (RowSpan{2, 3}));

  sheet.deleteRows(2, 2);
  EXPECT_EQ(sheet.value(2, 2).asNumber(), 42);
  EXPECT_EQ(sheet.merges().front(), (CellRange{{2, 1}, {3, 3}}));
  EXPECT_EQ(sheet.lastRowWithValue(2), 2);
  EXPECT_EQ(sheet.lastRowWithValue(5), 1);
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
