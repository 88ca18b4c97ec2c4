#pragma once
// Reads one worksheet part (sheetN.xml) into a worksheet of the model.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/formats/merge_area_budget.h"
#include "platform/spreadsheet/model/large_buffer.h"
#include "platform/spreadsheet/model/sheet_model.h"

namespace spreadsheet::xlsx {

struct SheetContext {
  const LargeBuffer<CellValue>& sharedStrings;  // shared texts
  const std::vector<StyleId>& cellStyles;       // cellXfs index -> style id
  MergeAreaBudget& mergeArea;                   // of the whole workbook
};

// Reads a worksheet part given in pieces as it is inflated, so that the part is never held
// whole: the cells are read row by row, the rest (columns, merges, page set-up) as a tree.
// Throws std::runtime_error with a Chinese cause on malformed XML, references outside the
// grid or shared strings that do not exist.
class SheetPartReader {
 public:
  SheetPartReader(const SheetContext& context, SheetModel& sheet);
  ~SheetPartReader();
  void consume(std::string_view piece);
  void finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace spreadsheet::xlsx
