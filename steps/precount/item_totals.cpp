#include "steps/precount/item_totals.h"

#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {

using spreadsheet::CellValue;

double 转换为数值(const CellValue& value) {
  return sheetapp::toNumber(value);
}

void 汇总货号数据(const std::vector<货号记录>& rows, 货号汇总字典& dictionary) {
  for (const auto& row : rows) {
    const std::string key = sheetapp::trimSpaces(sheetapp::textOf(row[1]));
    if (key.empty()) continue;
    if (!dictionary.Exists(key)) {
      dictionary.Add(key, row);
      continue;
    }
    货号记录& record = dictionary.Item(key);
    for (int c = 5; c < 9; ++c) {
      // A stored quantity that is no number (a dash, say) counts as 0 rather than failing
      // the whole summary.
      record[c] = CellValue::number(转换为数值(record[c]) + 转换为数值(row[c]));
    }
  }
}

}  // namespace steps
