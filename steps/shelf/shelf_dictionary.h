#pragma once
// The shelf dictionary of step 3: one record per item number, in order of first appearance,
// with every shelf the item was counted on.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/types/cell_value.h"
#include "steps/common/ordered_dictionary.h"

namespace steps {

// Cells 1 to 10 like the columns A to J of a count sheet (index 0 is cell 1). Cell 2 holds
// the shelf positions ("A01货架/B02货架"), cell 3 the item number as text.
using 货架记录 = std::array<spreadsheet::CellValue, 10>;

// Rows of a count sheet's data block (A2 to the last row and column), each row its cells
// from column A on.
using 数据块 = std::vector<std::vector<spreadsheet::CellValue>>;

using 货架字典 = 有序字典<货架记录>;

// The item number a table is keyed by: trimmed text; a number, or a text that reads as one,
// becomes its integer text. A text of digits only loses its leading zeros and keeps every
// other digit ("00123" -> "123", "000" -> "0"); other numbers are rounded ("12.6" -> "13").
// Empty when the cell holds no item number.
std::string 货号键(const spreadsheet::CellValue& cell);

// Adds the block's rows to the dictionary: a new item takes the row's cells and the shelf;
// a known item only gains the shelf in cell 2 unless it is already named there (letter case
// ignored, as a part of a longer name too). Throws platform::Error 9 for a block without an
// item-number column.
void 整合货架数据(const 数据块& block, 货架字典& dictionary, const std::string& shelf);

// Whether `part` occurs in `text`, letter case ignored.
bool 包含文本(std::string_view text, std::string_view part);

}  // namespace steps
