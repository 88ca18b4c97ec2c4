/*
 * Ranks variance values for the row sort: 盈亏值分类 puts each value in class 1, 2 or 3, and 比较盈亏值
 * orders first by class, then by number within classes 1 and 2. 取数值 is the one numeric reading
 * shared by the classifier, the comparator and the zero test.
 */
#include "steps/selfcheck/variance_order.h"

#include "platform/spreadsheet/semantics/value_text.h"
#include "steps/selfcheck/partition_sort.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

// The value as a number when it counts as one (an empty cell is 0).
bool 取数值(const CellValue& value, double& number) {
  // Reading a blank as 0 puts blanks in class 3 and makes 是否零值 true for them.
  if (value.isEmpty()) {
    number = 0;
    return true;
  }
  if (!sheetapp::isNumeric(value)) return false;
  number = sheetapp::toNumber(value);
  return true;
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
  // Everything in class 3 ranks equal, so zeros, blanks, texts and errors keep no order among
  // themselves.
  if (ca == 3) return 0;
  double x, y;
  // The results are not checked because classes 1 and 2 only hold values that read as numbers.
  取数值(a, x);
  取数值(b, y);
  // Within a class the order is ascending, so -10 comes before -2, and 3 before 8.
  return x < y ? -1 : (x > y ? 1 : 0);
}

void 快速排序(sheetapp::ValueTable& table, int c, int lo, int hi) {
  partition_sort::sortRows(table, c, lo, hi, 比较盈亏值);
}

void 交换排序(sheetapp::ValueTable& table, int c, int lo, int hi) {
  partition_sort::exchangeSort(table, c, lo, hi, 比较盈亏值);
}

bool 是否零值(const CellValue& value) {
  double number;
  return 取数值(value, number) && number == 0;
}

}  // namespace steps
