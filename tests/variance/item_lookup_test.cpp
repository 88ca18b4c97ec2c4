// The shelf and pre-count lookups that the review steps share.

#include "steps/common/item_lookup.h"
#include "steps/common/sheet_ends.h"

#include <gtest/gtest.h>

#include "platform/shell/drive_map.h"
#include "platform/spreadsheet/api/detail/access.h"

namespace {

using spreadsheet::CellValue;

// Fixture that puts four shelf and item pairs in columns B and C from row 3, so the last row is 6.
// It then copies the shelf numbers into the temporary column before any lookup.
class ItemLookupTest : public ::testing::Test {
 protected:
  ItemLookupTest() {
    auto sheet = book.Sheets(1);
    sheet.Columns("C:C").NumberFormat("@");  // item numbers as text, as step 3 keeps them
    const char* rows[][2] = {{"A01", "123"}, {"A02", "MX5"}, {"A03", "AB12"}, {"A04", "0"}};
    // The data starts at row 3, so the four rows fill rows 3 to 6.
    int r = 3;
    for (const auto& row : rows) {
      sheet.Cells(r, "B").Value(CellValue::text(row[0]));
      sheet.Cells(r, "C").Value(CellValue::text(row[1]));
      ++r;
    }
    // The last row is measured on column C, the item column, which gives 6 here.
    shelfLastRow = steps::最后行号(sheet, "C");
    // This must run before find(): the lookup block reaches column J, and the shelf number is read
    // from that column.
    steps::复制货架号到临时列(sheet, shelfLastRow);
  }
  std::string find(std::string_view key) {
    const auto found =
        steps::查找货架位置(excel, steps::货架查找范围(book.Sheets(1), shelfLastRow), key);
    return found ? std::string(found->asText()) : "<none>";
  }

  platform::DriveMap drives;
  sheetapp::Application excel{drives};
  sheetapp::Workbook& book = excel.Workbooks().Add();
  int shelfLastRow = 0;
};

// Each key is tried exactly, then with spaces removed, then with leading zeros removed. For
// example, "00 123" becomes "00123" and then "123", which gives A01. "000" ends at "0", which
// gives A04.
TEST_F(ItemLookupTest, ExactThenWithoutSpacesThenWithoutLeadingZeros) {
  EXPECT_EQ(shelfLastRow, 6);
  struct Case {
    const char* key;
    const char* shelf;
  } cases[] = {
      {"123", "A01"},      {"ab12", "A03"},  // letter case ignored
      {"A B12", "A03"},    {"000123", "A01"}, {"00 123", "A01"},
      {"000", "A04"},      {"M?5", "<none>"}, {"M*", "<none>"},  // literal, no wildcards
      {"0AB12", "<none>"},  // zeros go only from digit-only keys
      {"", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.key), c.shelf) << c.key;
  // One index for the block, however many lookups.
  EXPECT_EQ(sheetapp::detail::Access::lookupIndexesBuilt(excel), 1u);
}

// The copy made by the constructor puts a header in J1 and each shelf beside its item, so J4 holds
// A02 from row 4.
TEST_F(ItemLookupTest, TemporaryColumnComesAndGoes) {
  auto sheet = book.Sheets(1);
  EXPECT_EQ(sheet.Range("J1").Value(), CellValue::text("临时货架号"));
  EXPECT_EQ(sheet.Range("J4").Value(), CellValue::text("A02"));
  steps::删除临时列(sheet, shelfLastRow);
  EXPECT_TRUE(sheet.Range("J1").Value().isEmpty());
  EXPECT_TRUE(sheet.Range("J4").Value().isEmpty());
  // A table without data rows gets no column and a one-row block.
  EXPECT_FALSE(steps::复制货架号到临时列(sheet, 2));
  EXPECT_EQ(steps::货架查找范围(sheet, 2).Address(), "$C$3:$J$3");
}

// The pre-count lookup ignores letter case but strips no spaces, so "A 200" misses. A total of 0
// still counts as found.
TEST_F(ItemLookupTest, PreCountTotalHasOneExactTry) {
  auto sheet = book.Sheets(1);
  sheet.Range("B2").Value(CellValue::text("A200"));
  sheet.Range("F2").Value(CellValue::number(0));
  const auto block = sheet.Range("B2:F2");
  EXPECT_EQ(steps::查找预盘数量(excel, block, "a200"), CellValue::number(0));
  EXPECT_FALSE(steps::查找预盘数量(excel, block, "A 200"));
  EXPECT_FALSE(steps::查找预盘数量(excel, block, ""));
  // The 13 digits print in full, and a text item number is trimmed at both ends.
  EXPECT_EQ(steps::货号文本(CellValue::number(6901028075831)), "6901028075831");
  EXPECT_EQ(steps::货号文本(CellValue::text("  MT5001 ")), "MT5001");
}

}  // namespace
