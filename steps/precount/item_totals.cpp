#include "steps/precount/item_totals.h"

#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {

using spreadsheet::CellValue;

double 转换为数值(const CellValue& value) {
  return sheetapp::toNumber(value);
}

void 汇总货号数据(const sheetapp::ValueTable& block, 货号汇总字典& dictionary) {
  for (int r = 1; r <= block.Rows(); ++r) {
    const std::string key = sheetapp::trimSpaces(sheetapp::textOf(block(r, 2)));
    if (key.empty()) continue;
    if (!dictionary.Exists(key)) {
      货号记录 row;
      for (int c = 1; c <= 9; ++c) row[c - 1] = block(r, c);
      dictionary.Add(key, std::move(row));
      continue;
    }
    货号记录& record = dictionary.Item(key);
    for (int c = 5; c < 9; ++c) {
      // A stored quantity that is no number (a dash, say) counts as 0 rather than failing
      // the whole summary.
      record[c] = CellValue::number(转换为数值(record[c]) + 转换为数值(block(r, c + 1)));
    }
  }
}

}  // namespace steps
