// The self-check order by variance, the zero test, item number texts and the failure text.

#include "steps/selfcheck/variance_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/semantics/value_text.h"
#include "steps/common/step_failure.h"
#include "steps/selfcheck/partition_sort.h"
#include "steps/selfcheck/selfcheck_step.h"
#include "steps/selfcheck/sheet_blocks.h"

namespace {

using spreadsheet::CellValue;
using spreadsheet::ErrorCode;

CellValue num(double v) {
  return CellValue::number(v);
}
CellValue text(const char* t) {
  return CellValue::text(t);
}

// A table of one row per value: column 1 the value, column 2 the row's place before.
sheetapp::ValueTable tableOf(const std::vector<CellValue>& values) {
  sheetapp::ValueTable table(static_cast<int>(values.size()), 2);
  for (int r = 1; r <= table.Rows(); ++r) {
    table(r, 1) = values[r - 1];
    table(r, 2) = num(r);
  }
  return table;
}

std::vector<CellValue> column(const sheetapp::ValueTable& table, int c) {
  std::vector<CellValue> out;
  for (int r = 1; r <= table.Rows(); ++r) out.push_back(table(r, c));
  return out;
}

TEST(VarianceOrder, ShortfallsFirstThenSurplusesThenTheRestAsThePartitionLeavesThem) {
  auto table = tableOf({num(-5), num(3), num(0), num(-12), num(7), CellValue()});
  steps::快速排序(table, 1, 1, table.Rows());
  EXPECT_EQ(column(table, 1),
            (std::vector<CellValue>{num(-12), num(-5), num(3), num(7), CellValue(), num(0)}));
  // Whole rows move.
  EXPECT_EQ(column(table, 2),
            (std::vector<CellValue>{num(4), num(1), num(2), num(5), num(6), num(3)}));

  // Texts that are no numbers rank with the zeros; texts that read as numbers by their value.
  auto mixed = tableOf({text("待查"), text("-2"), num(0), num(1), text(" 0.5 "), num(-3)});
  steps::快速排序(mixed, 1, 1, mixed.Rows());
  const auto sorted = column(mixed, 1);
  EXPECT_EQ(std::vector<CellValue>(sorted.begin(), sorted.begin() + 4),
            (std::vector<CellValue>{num(-3), text("-2"), text(" 0.5 "), num(1)}));
  EXPECT_EQ(steps::盈亏值分类(sorted[4]), 3);
  EXPECT_EQ(steps::盈亏值分类(sorted[5]), 3);
}

TEST(VarianceOrder, ClassesAndComparisons) {
  struct Case {
    CellValue value;
    int cls;
    bool zero;
  };
  const std::vector<Case> cases = {
      {num(-0.5), 1, false},
      {num(2), 2, false},
      {num(0), 3, true},
      {CellValue(), 3, true},
      {text("0"), 3, true},
      {text(" -7 "), 1, false},
      {text("待查"), 3, false},
      {CellValue::error(ErrorCode::NA), 3, false},
      {CellValue::boolean(true), 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(sheetapp::textOf(c.value));
    EXPECT_EQ(steps::盈亏值分类(c.value), c.cls);
    EXPECT_EQ(steps::是否零值(c.value), c.zero);
  }
  EXPECT_LT(steps::比较盈亏值(num(-12), num(-5)), 0);
  EXPECT_GT(steps::比较盈亏值(num(3), num(-5)), 0);
  EXPECT_EQ(steps::比较盈亏值(text("a"), CellValue::error(ErrorCode::Value)), 0);
  EXPECT_LT(steps::比较盈亏值(num(7), text("a")), 0);
}

TEST(VarianceOrder, TheFallbackAndLargeTablesGiveTheSameRanking) {
  // Many equal values and zeros, all rows equal, and ascending numbers around a 0 in the
  // middle: the pivot that peels off one row per level (quadratic, but never deep).
  struct Pattern {
    const char* name;
    int rows;
    std::function<double(int)> value;
  };
  unsigned seed = 12345;
  const std::vector<Pattern> patterns = {
      {"random", 200000,
       [&](int) {
         return static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 101 - 50.0;
       }},
      {"equal", 200000, [](int) { return -1.0; }},
      {"ascending", 6000, [](int r) { return r - 3000.0; }},
  };
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    sheetapp::ValueTable table(pattern.rows, 1);
    for (int r = 1; r <= pattern.rows; ++r) table(r, 1) = num(pattern.value(r));
    steps::快速排序(table, 1, 1, pattern.rows);
    for (int r = 2; r <= pattern.rows; ++r) {
      ASSERT_LE(steps::比较盈亏值(table(r - 1, 1), table(r, 1)), 0) << r;
    }
  }
  auto small = tableOf({num(4), CellValue(), num(-1), text("x"), num(-9), num(2)});
  steps::交换排序(small, 1, 1, small.Rows());
  const auto values = column(small, 1);
  EXPECT_EQ(std::vector<CellValue>(values.begin(), values.begin() + 4),
            (std::vector<CellValue>{num(-9), num(-1), num(2), num(4)}));
}

// The partition steps as they read, plain recursion and no guard: the order the sort must
// reproduce wherever partitioning behaves.
void plainPartitionSort(sheetapp::ValueTable& table, int lo, int hi) {
  if (lo >= hi) return;
  int i = lo, j = hi;
  const CellValue pivot = table((lo + hi) / 2, 1);
  while (i <= j) {
    while (i < hi && steps::比较盈亏值(table(i, 1), pivot) < 0) ++i;
    while (j > lo && steps::比较盈亏值(table(j, 1), pivot) > 0) --j;
    if (i <= j) {
      steps::partition_sort::swapRows(table, i++, j--);
    }
  }
  if (lo < j) plainPartitionSort(table, lo, j);
  if (i < hi) plainPartitionSort(table, i, hi);
}

TEST(VarianceOrder, EveryOrderSortsInNLogNAndRandomOrdersAsThePartitionLeavesThem) {
  // Distinct variances sorted descending with one 0 in the middle, and organ-pipe: orders
  // real exports have, on which each partition peels off a row or two. Random orders with
  // many equal values end exactly as the partition steps leave them.
  constexpr int kRows = 20000;
  unsigned seed = 2024;
  struct Pattern {
    const char* name;
    std::function<double(int)> value;
    bool asPlainPartition;
  };
  const std::vector<Pattern> patterns = {
      {"descending with a 0 in the middle",
       [](int r) { return r == kRows / 2 ? 0.0 : kRows / 2.0 - r; }, false},
      {"organ-pipe", [](int r) { return r <= kRows / 2 ? r - 0.0 : kRows - r + 1.0; }, false},
      {"random",
       [&](int) { return static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 41 - 20.0; },
       true},
  };
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    std::vector<CellValue> values;
    for (int r = 1; r <= kRows; ++r) values.push_back(num(pattern.value(r)));
    auto table = tableOf(values);
    long comparisons = 0;
    steps::partition_sort::sortRows(table, 1, 1, kRows,
                                    [&](const CellValue& a, const CellValue& b) {
                                      ++comparisons;
                                      return steps::比较盈亏值(a, b);
                                    });
    EXPECT_LE(comparisons, 8L * kRows * 15);  // 8 n log2 n
    for (int r = 1; r <= kRows; ++r) {
      ASSERT_EQ(table(r, 1), values[static_cast<int>(table(r, 2).asNumber()) - 1]) << r;
      if (r > 1) ASSERT_LE(steps::比较盈亏值(table(r - 1, 1), table(r, 1)), 0) << r;
    }
    if (pattern.asPlainPartition) {
      auto plain = tableOf(values);
      plainPartitionSort(plain, 1, kRows);
      EXPECT_EQ(column(table, 2), column(plain, 2));
    }
  }
}

TEST(ItemNumberText, IntegersKeepEveryDigitAndErrorsCannotBeRead) {
  EXPECT_EQ(steps::修剪文本(num(12345678901234566.0)), "12345678901234566");
  EXPECT_NE(steps::修剪文本(num(12345678901234566.0)), steps::修剪文本(num(12345678901234568.0)));
  EXPECT_EQ(steps::修剪文本(num(123)), "123");
  EXPECT_EQ(steps::修剪文本(num(-0.0)), "0");
  EXPECT_EQ(steps::修剪文本(num(2.5)), "2.5");
  EXPECT_EQ(steps::修剪文本(text("  00123 ")), "00123");
  EXPECT_EQ(steps::修剪文本(CellValue()), "");
  try {
    steps::修剪文本(CellValue::error(ErrorCode::NA));
    ADD_FAILURE() << "an error value was read as text";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
}

TEST(SelfCheckFailure, AFailureWithoutANumberListsTheLikelyCauses) {
  EXPECT_EQ(steps::带原因的错误消息("权限被拒绝", 70), "发生错误：权限被拒绝\r\n错误代码: 70");
  EXPECT_EQ(steps::带原因的错误消息("未知", 0),
            "发生错误：未知\r\n错误代码: 0\r\n可能的原因：\r\n1. 文件路径不正确\r\n"
            "2. Excel对象未正确初始化\r\n3. 文件被其他程序占用");
}

}  // namespace
