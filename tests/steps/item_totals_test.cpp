// Summing the merged pre-count rows per item number.

#include "steps/precount/item_totals.h"

#include <gtest/gtest.h>

namespace steps {
namespace {

using spreadsheet::CellValue;

CellValue T(const char* text) {
  return CellValue::text(text);
}
CellValue N(double value) {
  return CellValue::number(value);
}
const CellValue E;

// Builds a nine-column merged row: row number, item number, name, spec, unit, first and second
// quantity, and two empty columns. Indices 5 and 6 of an entry are therefore the two quantities.
货号记录 row(CellValue item, CellValue name, CellValue first, CellValue second = E) {
  return {N(1), item, name, T("规格"), T("个"), first, second, E, E};
}

// The rows as the block read from the merged sheet.
sheetapp::ValueTable block(const std::vector<货号记录>& rows) {
  // The value table is indexed from 1, while the records are indexed from 0.
  sheetapp::ValueTable table(static_cast<int>(rows.size()), 9);
  for (int r = 1; r <= table.Rows(); ++r) {
    for (int c = 1; c <= 9; ++c) table(r, c) = rows[r - 1][c - 1];
  }
  return table;
}

TEST(ItemTotals, SumsQuantitiesPerTrimmedItemNumber) {
  货号汇总字典 d;
  汇总货号数据(block({row(T(" 00123 "), T("矿泉水"), N(3)), row(T("00123"), T("别名"), N(4), N(1)),
                      row(T("MT5001"), T("面"), E), row(T("MT5001"), E, T("5")),
                      row(T("ab1"), T("小写"), N(1)), row(T("AB1"), T("大写"), N(2)),
                      row(T("A B"), T("内空格"), N(1)), row(E, T("无货号"), N(9)),
                      row(T("  "), T("空白货号"), N(9))}),
               d);
  // This expects five keys. The spaced and the plain 00123 merge after trimming, ab1 and AB1 stay
  // apart, and the inner space of A B is kept. Empty and blank item numbers are skipped.
  ASSERT_EQ(d.Count(), 5u);
  EXPECT_EQ(d.entries()[0].first, "00123");
  EXPECT_EQ(d.Item("00123")[5], N(7));
  EXPECT_EQ(d.Item("00123")[6], N(1));
  EXPECT_EQ(d.Item("00123")[2], T("矿泉水"));  // name of the first row
  EXPECT_EQ(d.Item("MT5001")[5], N(5));        // empty first quantity + 5
  EXPECT_EQ(d.Item("ab1")[5], N(1));
  EXPECT_EQ(d.Item("AB1")[5], N(2));
  EXPECT_TRUE(d.Exists("A B"));
}

TEST(ItemTotals, TextThatIsNoNumberCountsAsZero) {
  货号汇总字典 d;
  汇总货号数据(block({row(T("ONCE"), E, T("-")), row(T("DASH"), E, T("-")), row(T("DASH"), E, N(2)),
                      row(T("LATER"), E, N(3)), row(T("LATER"), E, T("-")),
                      row(T("SEP"), E, T("1,000")), row(T("SEP"), E, N(1))}),
               d);
  // A text quantity met only once stays as read. Once quantities are summed, a dash counts as 0
  // and 1,000 is read with its separator, so 1000 + 1 = 1001.
  EXPECT_EQ(d.Item("ONCE")[5], T("-"));  // met once: kept as exported
  EXPECT_EQ(d.Item("DASH")[5], N(2));
  EXPECT_EQ(d.Item("LATER")[5], N(3));
  EXPECT_EQ(d.Item("SEP")[5], N(1001));
}

}  // namespace
}  // namespace steps
