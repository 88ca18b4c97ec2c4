#pragma once
// The exact-match lookup of VLookup(value, table, column, False) answered from a hash index
// of the table's first column: letter case ignored, a text never equals a number, and "*",
// "?" and "~" are plain characters. The topmost matching row wins.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/spreadsheet/model/sheet_model.h"
#include "platform/spreadsheet/types/cell_range.h"

namespace sheetapp {

class LookupIndex {
 public:
  // Indexes the first column of `table` as it stands now.
  LookupIndex(const spreadsheet::SheetModel& sheet, const spreadsheet::CellRange& table);

  // The sheet row holding `key` in the first column, or nullopt. Empty keys never match.
  std::optional<int> findRow(const spreadsheet::CellValue& key) const;
  // The sheet's revision the index was built from.
  std::uint64_t revision() const { return revision_; }

 private:
  std::uint64_t revision_;
  std::unordered_map<std::string, int> texts_;  // case-folded text -> row
  std::unordered_map<double, int> numbers_;
  std::optional<int> trueRow_, falseRow_;
};

}  // namespace sheetapp
