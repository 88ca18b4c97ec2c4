#pragma once
// The item dictionary of step 2: the merged pre-count rows summed per item number.

#include <array>
#include <vector>

#include "platform/spreadsheet/api/value_table.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "steps/common/ordered_dictionary.h"

namespace steps {

// Cells 1 to 9 like the merged sheet's columns A to I (index 0 is cell 1): 行号, 货号, 品名,
// 规格, 单位, 初盘数量, 复盘数量, 财务抽盘, 初复盘差异.
using 货号记录 = std::array<spreadsheet::CellValue, 9>;
// The header row of the merged sheet and of the total, columns A to I.
inline constexpr std::array<const char*, 9> k货号记录标题 = {
    "行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
using 货号汇总字典 = 有序字典<货号记录>;

// The value as a number when it reads as one, else 0.
double 转换为数值(const spreadsheet::CellValue& value);

// Sums the rows of the block (columns A to I, as read from the merged sheet) into the
// dictionary: an item's first row is kept as it is; every further row adds its quantities
// (cells 6 to 9) numerically, a text that is no number counting as 0 on either side. Rows
// without an item number are skipped.
void 汇总货号数据(const sheetapp::ValueTable& block, 货号汇总字典& dictionary);

}  // namespace steps
