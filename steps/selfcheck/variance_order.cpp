#include "steps/selfcheck/variance_order.h"

#include <exception>
#include <utility>

#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

// The value as a number when it counts as one (an empty cell is 0).
bool 取数值(const CellValue& value, double& number) {
  if (value.isEmpty()) {
    number = 0;
    return true;
  }
  if (!sheetapp::isNumeric(value)) return false;
  number = sheetapp::toNumber(value);
  return true;
}

void 交换行(sheetapp::ValueTable& table, int a, int b) {
  for (int c = 1; c <= table.Columns(); ++c) std::swap(table(a, c), table(b, c));
}

}  // namespace

int 盈亏值分类(const CellValue& value) {
  double number;
  if (!取数值(value, number)) return 3;
  if (number < 0) return 1;
  if (number > 0) return 2;
  return 3;
}

int 比较盈亏值(const CellValue& a, const CellValue& b) {
  const int ca = 盈亏值分类(a), cb = 盈亏值分类(b);
  if (ca != cb) return ca - cb;
  if (ca == 3) return 0;
  double x, y;
  取数值(a, x);
  取数值(b, y);
  return x < y ? -1 : (x > y ? 1 : 0);
}

void 快速排序(sheetapp::ValueTable& table, int c, int lo, int hi) {
  // Each turn partitions lo..hi, sorts the smaller part by a call and goes on with the
  // larger one here; the parts are disjoint, so the rows end as plain recursion leaves them.
  while (lo < hi) {
    try {
      int i = lo, j = hi;
      const CellValue pivot = table((lo + hi) / 2, c);
      while (i <= j) {
        while (i < hi && 比较盈亏值(table(i, c), pivot) < 0) ++i;
        while (j > lo && 比较盈亏值(table(j, c), pivot) > 0) --j;
        if (i <= j) {
          交换行(table, i, j);
          ++i;
          --j;
        }
      }
      if (j - lo < hi - i) {
        if (lo < j) 快速排序(table, c, lo, j);
        lo = i;
      } else {
        if (i < hi) 快速排序(table, c, i, hi);
        hi = j;
      }
    } catch (const std::exception&) {
      交换排序(table, c, lo, hi);
      return;
    }
  }
}

void 交换排序(sheetapp::ValueTable& table, int c, int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    for (int j = i + 1; j <= hi; ++j) {
      if (比较盈亏值(table(i, c), table(j, c)) > 0) 交换行(table, i, j);
    }
  }
}

bool 是否零值(const CellValue& value) {
  double number;
  return 取数值(value, number) && number == 0;
}

}  // namespace steps
