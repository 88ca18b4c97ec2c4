#pragma once
// Sorting the rows of a block as the application's Sort does: stable; numbers, then texts,
// then booleans, then errors (reversed when descending), blanks always last; texts in the
// Chinese order of TextCollator. Every cell of a row in the block moves with it, value and
// format; cells outside the block stay.

#include <vector>

#include "platform/spreadsheet/model/sheet_model.h"
#include "platform/spreadsheet/semantics/text_collation.h"
#include "platform/spreadsheet/types/cell_range.h"

namespace sheetapp {

struct SortKey {
  int column = 1;  // sheet column
  bool descending = false;
};

struct SortOptions {
  bool matchCase = false;
  ChineseOrder chineseOrder = ChineseOrder::Pinyin;
};

void sortRows(spreadsheet::SheetModel& sheet, const spreadsheet::CellRange& block,
              const std::vector<SortKey>& keys, const SortOptions& options = {});

}  // namespace sheetapp
