// The shelf names and the shelf dictionary of the electronic shelf table.

#include "steps/shelf/shelf_dictionary.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "steps/shelf/shelf_name.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

// T and N build text and number cells so that the case tables below stay one line per case.
CellValue T(const char* text) {
  return CellValue::text(text);
}
CellValue N(double value) {
  return CellValue::number(value);
}

// Each pair is a file name and the shelf name it should give; a name that leaves no shelf text
// gives 未知货架.
TEST(ShelfName, FromFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"存货盘点单（A01）.xls", "A01货架"},
      {"存货盘点单 （A01） .xls", "A01货架"},
      {"A01.xls", "A01货架"},
      {"A01.XLS", "A01.XLS货架"},  // ".xls" is removed with exact letter case
      {"(B02).xls", "(B02)货架"},
      {"存货盘点单.xls", "未知货架"},
      {".xls", "未知货架"},
      {"存货盘点单（冷柜）.xls.xls", "冷柜货架"},
  };
  // Streaming the file name labels any failing case.
  for (const auto& [file, shelf] : cases) EXPECT_EQ(提取货架名称(file), shelf) << file;
}

TEST(ShelfDictionary, ItemNumberKeys) {
  const std::pair<CellValue, const char*> cases[] = {
      {T("00123"), "123"},
      {N(123), "123"},
      {T(" 00123 "), "123"},
      {T("000"), "0"},
      {T("123456789012345678"), "123456789012345678"},
      {T("0123456789012345678"), "123456789012345678"},
      {T("12.6"), "13"},
      {N(12.6), "13"},
      {N(-2.5), "-3"},
      {T(" MT5001 "), "MT5001"},
      {T("mt5001"), "mt5001"},
      {T("   "), ""},
      {CellValue(), ""},
  };
  for (const auto& [cell, key] : cases) EXPECT_EQ(货号键(cell), key) << key;
}

// Three blocks are merged into one dictionary; cell index 1 holds the shelf list, 2 the item
// number, 3 the name, 7 the counted quantity and 9 the remark.
TEST(ShelfDictionary, OneRecordPerItemWithEveryShelf) {
  货架字典 dictionary;
  整合货架数据({{N(1), T("690"), T("00123"), T("矿泉水"), T("550ml"), T("瓶"), N(50), N(48), N(2),
                 T("备注")},
                {N(2), T("691"), T(" MT5001 "), T("面")},
                {N(3), T("692"), T("DUP"), T("一")},
                {N(4), T("692"), T("DUP"), T("二")},
                {N(5), T("693"), CellValue(), T("无货号")}},
               dictionary, "A01货架");
  整合货架数据({{N(1), T("x"), N(123), T("矿泉水B"), T("x"), T("x"), N(9), N(9), N(9)},
                {N(2), T("x"), T("mt5001"), T("小写")}},
               dictionary, "b02货架");
  整合货架数据({{N(1), T("x"), T("DUP"), T("三")}}, dictionary, "A01货架");

  // The four keys are 123, MT5001, DUP and mt5001, in first-seen order; the row with an empty item
  // cell adds no entry.
  ASSERT_EQ(dictionary.Count(), 4u);
  const auto& e = dictionary.entries();
  EXPECT_EQ(e[0].first, "123");
  // Shelves are joined with "/" in the order they were met.
  EXPECT_EQ(e[0].second[1], T("A01货架/b02货架"));
  // The item cell is rewritten as its key text with a leading apostrophe.
  EXPECT_EQ(e[0].second[2], T("'123"));
  EXPECT_EQ(e[0].second[3], T("矿泉水"));  // the first row's cells stay
  EXPECT_EQ(e[0].second[7], N(48));
  EXPECT_EQ(e[0].second[9], T("备注"));
  EXPECT_EQ(e[1].first, "MT5001");
  EXPECT_EQ(e[1].second[2], T("'MT5001"));  // trimmed, so later lookups find it
  EXPECT_EQ(e[1].second[1], T("A01货架"));
  EXPECT_EQ(e[2].first, "DUP");
  EXPECT_EQ(e[2].second[1], T("A01货架"));  // twice on one shelf: named once
  EXPECT_EQ(e[2].second[3], T("一"));
  EXPECT_EQ(e[3].first, "mt5001");  // letter case counts in the keys
  // A row shorter than ten cells leaves the remark empty.
  EXPECT_TRUE(e[3].second[9].isEmpty());
}

// 1货架 is skipped because it appears inside 11货架, and a货架 is skipped after A货架, so this check
// ignores letter case.
TEST(ShelfDictionary, ShelfInsideALongerNameIsNotAddedAgain) {
  货架字典 dictionary;
  整合货架数据({{N(1), T(""), T("S1")}}, dictionary, "11货架");
  整合货架数据({{N(1), T(""), T("S1")}}, dictionary, "1货架");
  整合货架数据({{N(1), T(""), T("S1")}}, dictionary, "A货架");
  整合货架数据({{N(1), T(""), T("S1")}}, dictionary, "a货架");
  EXPECT_EQ(dictionary.Item("S1")[1], T("11货架/A货架"));
}

// A block with only two columns has no item column, so merging throws platform::Error number 9.
TEST(ShelfDictionary, ABlockWithoutAnItemColumnIsRefused) {
  货架字典 dictionary;
  try {
    整合货架数据({{N(1), T("690")}}, dictionary, "N1货架");
    // Reached only when nothing was thrown.
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 9);
  }
}

}  // namespace
}  // namespace steps
