/*
 * Tests VLookup and sorting through the object API, each on a workbook added to the fixture's
 * application. LookupTest fills A1:B7 with keys and a result beside each, then checks exact
 * matching: case is ignored, the topmost row wins, wildcard characters are literal, text never
 * equals a number, and bad columns or a range lookup give errors. It also counts, through
 * detail::Access, how many lookup indexes the application has built, to show when an index is
 * reused. SortTest writes keys in column A and each row's original number in column B, so after a
 * sort column B tells where each row came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace sheetapp {
namespace {

using spreadsheet::CellValue;
using spreadsheet::ErrorCode;
using testing::AppTest;
using testing::errorNumberOf;

class LookupTest : public AppTest {
 protected:
  LookupTest() {
    // "MT5001" and "mt5001" differ only in case, to test which row wins; the others hold *, ?, ~
    // and leading zeros, which must match only literally.
    const char* rows[][2] = {
        {"MT5001", "A01货架"}, {"mt5001", "重复的小写"}, {"A*", "星号"},
        {"ab?", "问号"},       {"x~y", "波浪号"},        {"00123", "文本货号"},
    };
    int r = 1;
    for (const auto& row : rows) {
      // The leading apostrophe keeps each key a text: "00123" in A6 is later found as the text
      // "00123" and not as the number 123.
      sheet.Cells(r, 1).Value(std::string("'") + row[0]);
      sheet.Cells(r, 2).Value(row[1]);
      ++r;
    }
    // After the loop r is 7, so A7 holds the number 123 beside "数字货号".
    sheet.Cells(r, 1).Value(123);
    sheet.Cells(r, 2).Value("数字货号");
  }
  // The base AppTest is built before these members, so app() is ready; the members are built
  // before the constructor body, so sheet exists when it fills the rows.
  Workbook& book = app().Workbooks().Add();
  Worksheet sheet = book.Sheets(1);
  CellValue find(const CellValue& key, int column = 2) {
    // A1:B100 takes in the blank rows 8 to 100; false asks for an exact match.
    return app().VLookup(key, sheet.Range("A1:B100"), column, false);
  }
};

TEST_F(LookupTest, ExactMatchIgnoresCaseAndTakesTheTopmostRow) {
  EXPECT_EQ(find(CellValue::text("MT5001")), CellValue::text("A01货架"));
  EXPECT_EQ(find(CellValue::text("Mt5001")), CellValue::text("A01货架"));
  // Column 1 returns the key cell itself: "MT5001" from row 1, not the exact-case "mt5001" in row
  // 2, so the topmost match wins.
  EXPECT_EQ(app().VLookup("mt5001", sheet.Range("A1:B100"), 1, false), CellValue::text("MT5001"));
  EXPECT_EQ(find(CellValue::text("MT500")), CellValue::error(ErrorCode::NA));
  // No prefix match and no trimming: "MT500" and "MT5001 " both give #N/A.
  EXPECT_EQ(find(CellValue::text("MT5001 ")), CellValue::error(ErrorCode::NA));
}

TEST_F(LookupTest, WildcardCharactersAreLiteral) {
  EXPECT_EQ(find(CellValue::text("A*")), CellValue::text("星号"));
  // "A*" matches only the text "A*", never "Axyz" or "A".
  EXPECT_EQ(find(CellValue::text("Axyz")), CellValue::error(ErrorCode::NA));
  EXPECT_EQ(find(CellValue::text("A")), CellValue::error(ErrorCode::NA));
  EXPECT_EQ(find(CellValue::text("abc")), CellValue::error(ErrorCode::NA));
  EXPECT_EQ(find(CellValue::text("ab?")), CellValue::text("问号"));
  EXPECT_EQ(find(CellValue::text("x~y")), CellValue::text("波浪号"));
  EXPECT_EQ(find(CellValue::text("xy")), CellValue::error(ErrorCode::NA));
}

TEST_F(LookupTest, TextNeverEqualsNumber) {
  // The text "123" does not find the number 123 in A7, and an empty key finds no blank row in
  // A8:A100.
  EXPECT_EQ(find(CellValue::text("123")), CellValue::error(ErrorCode::NA));
  EXPECT_EQ(find(CellValue::number(123)), CellValue::text("数字货号"));
  EXPECT_EQ(find(CellValue::text("00123")), CellValue::text("文本货号"));
  EXPECT_EQ(find(CellValue()), CellValue::error(ErrorCode::NA));
}

TEST_F(LookupTest, ColumnOutsideTheTableAndRangeLookupAreErrors) {
  // Column 3 is past the two-column table (#REF!), column 0 gives #VALUE!, an error key comes back
  // as itself, and a range lookup throws error 1004.
  EXPECT_EQ(find(CellValue::text("MT5001"), 3), CellValue::error(ErrorCode::Ref));
  EXPECT_EQ(find(CellValue::text("MT5001"), 0), CellValue::error(ErrorCode::Value));
  EXPECT_EQ(find(CellValue::error(ErrorCode::Div0)), CellValue::error(ErrorCode::Div0));
  EXPECT_EQ(errorNumberOf([&] { app().VLookup("x", sheet.Range("A1:B9"), 2, true); }), 1004);
}

// Two hundred lookups in one table, with writes to another workbook between them, still build only
// one index.
TEST_F(LookupTest, OneIndexServesEveryLookupOfAnUnchangedTable) {
  auto& other = app().Workbooks().Add();
  for (int r = 1; r <= 200; ++r) {
    EXPECT_EQ(find(CellValue::text("K" + std::to_string(r))), CellValue::error(ErrorCode::NA));
    other.Sheets(1).Cells(r, 1).Value(r);  // writes elsewhere keep the index
  }
  EXPECT_EQ(sheetapp::detail::Access::lookupIndexesBuilt(app()), 1u);
  // A1:C100 has the same rows and key column as A1:B100, so the index is reused; A2:B100 starts a
  // row later and builds a second.
  app().VLookup("x", sheet.Range("A1:C100"), 2, false);  // same rows and key column
  EXPECT_EQ(sheetapp::detail::Access::lookupIndexesBuilt(app()), 1u);
  app().VLookup("x", sheet.Range("A2:B100"), 2, false);  // another table
  EXPECT_EQ(sheetapp::detail::Access::lookupIndexesBuilt(app()), 2u);
  // D1 lies outside every table looked up so far, yet the next lookup builds a third index: a
  // write anywhere on the sheet drops it.
  sheet.Range("D1").Value(1);
  find(CellValue::text("x"));
  EXPECT_EQ(sheetapp::detail::Access::lookupIndexesBuilt(app()), 3u);
}

TEST_F(LookupTest, TheIndexFollowsWritesToTheSheet) {
  EXPECT_EQ(find(CellValue::text("NEW1")), CellValue::error(ErrorCode::NA));
  sheet.Range("A20").Value("NEW1");
  sheet.Range("B20").Value("后加的");
  EXPECT_EQ(find(CellValue::text("new1")), CellValue::text("后加的"));
  // Deleting row 1 moves the lower-case "mt5001" row up to row 1, so its result is now in B1.
  sheet.Rows(1).Delete();  // the first MT5001 row goes; the lower-case one is now topmost
  EXPECT_EQ(find(CellValue::text("MT5001")), CellValue::text("重复的小写"));
  sheet.Range("B1").Value("改过的");  // a result column change is seen at once
  EXPECT_EQ(find(CellValue::text("MT5001")), CellValue::text("改过的"));
}

// --- Sort ------------------------------------------------------------------------------------

class SortTest : public AppTest {
 protected:
  Workbook& book = app().Workbooks().Add();
  Worksheet sheet = book.Sheets(1);

  // A blank value leaves column A empty, but column B is still numbered, 1-based.
  void fillColumnA(const std::vector<CellValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!values[i].isEmpty()) sheet.Cells(static_cast<int>(i) + 1, 1).Value(values[i]);
      sheet.Cells(static_cast<int>(i) + 1, 2).Value(static_cast<int>(i) + 1);  // original row
    }
  }
  std::vector<std::string> columnText(int col, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(textOf(sheet.Cells(r, col).Value()));
    return out;
  }
};

TEST_F(SortTest, NumbersTextsBooleansErrorsThenBlanks) {
  fillColumnA({CellValue::text("'b"), CellValue(), CellValue::error(ErrorCode::NA),
               CellValue::boolean(false), CellValue::number(10), CellValue::text("'A"),
               CellValue::number(-2), CellValue::text("'10")});
  sheet.Range("A1:B8").Sort(sheet.Range("A1"), XlSortOrder::xlAscending, XlYesNoGuess::xlNo);
  // Key order: -2 (row 7) and 10 (row 5) as numbers, then the texts "10" (row 8), "A" (row 6), "b"
  // (row 1), then False (row 4), #N/A (row 3), and the blank row 2 last, which column B shows as 7
  // 5 8 6 1 4 3 2.
  EXPECT_EQ(columnText(1, 8),
            (std::vector<std::string>{"-2", "10", "10", "A", "b", "False", "#N/A", ""}));
  EXPECT_EQ(columnText(2, 8), (std::vector<std::string>{"7", "5", "8", "6", "1", "4", "3", "2"}));
}

TEST_F(SortTest, ChineseTextsByPinyinAfterDigitsAndLatinIgnoringCase) {
  fillColumnA({CellValue::text("中"), CellValue::text("b2"), CellValue::text("安"),
               CellValue::text("B1"), CellValue::text("'1x"), CellValue::text("北"),
               CellValue::text("a")});
  sheet.Range("A1:B7").Sort(sheet.Range("A1"));
  // Digits before Latin letters, case ignored (a, B1, b2), then Chinese by pinyin: an, bei, zhong.
  EXPECT_EQ(columnText(1, 7), (std::vector<std::string>{"1x", "a", "B1", "b2", "安", "北", "中"}));
}

TEST_F(SortTest, StableAndMovingFormatsWithinTheBlockOnly) {
  fillColumnA(
      {CellValue::text("B"), CellValue::text("a"), CellValue::text("b"), CellValue::text("A")});
  sheet.Range("A1").Interior().Color(255);  // travels with "B"
  sheet.Range("C1").Value("outside");       // column C is not in the block
  sheet.Range("A1:B4").Sort(sheet.Range("A1"));
  // Equal keys keep their order: "a" (row 2) before "A" (row 4) and "B" (row 1) before "b" (row
  // 3); the fill moves with "B" from A1 to A3.
  EXPECT_EQ(columnText(1, 4), (std::vector<std::string>{"a", "A", "B", "b"}));
  EXPECT_EQ(columnText(2, 4), (std::vector<std::string>{"2", "4", "1", "3"}));
  EXPECT_EQ(sheet.Range("A3").Interior().Color(), 255);
  EXPECT_EQ(sheet.Range("A1").Interior().Color(), sheetapp::Interior::kNoFill);
  EXPECT_EQ(sheet.Range("C1").Value(), CellValue::text("outside"));
}

TEST_F(SortTest, SortObjectWithHeaderAndDescendingKey) {
  sheet.Range("A1").Value("货位");
  fillColumnA({});
  const char* shelves[] = {"货位", "B02", "a01", "C03", "A01"};
  for (int r = 1; r <= 5; ++r) {
    sheet.Cells(r, 1).Value(shelves[r - 1]);
    sheet.Cells(r, 2).Value(r);
  }
  auto sort = sheet.Sort();
  sort.SortFields().Clear();
  // Descending on A2:A5 with the header row held first gives C03, B02, then a01 and A01, which
  // compare equal and keep their original order.
  sort.SortFields().Add(sheet.Range("A2:A5"), XlSortOn::xlSortOnValues, XlSortOrder::xlDescending);
  sort.SetRange(sheet.Range("A1:B5"));
  sort.Header(XlYesNoGuess::xlYes);
  sort.MatchCase(false);
  sort.Orientation(XlSortOrientation::xlTopToBottom);
  sort.SortMethod(XlSortMethod::xlPinYin);
  sort.Apply();
  EXPECT_EQ(columnText(1, 5), (std::vector<std::string>{"货位", "C03", "B02", "a01", "A01"}));

  // The settings stay with the sheet: a second Sort() sees the same fields.
  EXPECT_EQ(sheet.Sort().SortFields().Count(), 1);
  sheet.Sort().SortFields().Clear();
  // With no fields, Apply throws 1004; a key in D1, outside A1:B5, also does; and left-to-right
  // orientation is refused at once.
  EXPECT_EQ(errorNumberOf([&] { sheet.Sort().Apply(); }), 1004);
  sheet.Sort().SortFields().Add(sheet.Range("D1"));
  EXPECT_EQ(errorNumberOf([&] { sheet.Sort().Apply(); }), 1004);  // key outside the block
  EXPECT_EQ(errorNumberOf([&] { sheet.Sort().Orientation(XlSortOrientation::xlLeftToRight); }),
            1004);
}

}  // namespace
}  // namespace sheetapp
