#pragma once
// Reads one worksheet substream (BOF ... EOF) into a worksheet: cell values and their
// styles, column widths, row heights, merged ranges, gridlines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/merge_area_budget.h"
#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/model/large_buffer.h"
#include "platform/spreadsheet/model/sheet_model.h"

namespace spreadsheet::xls::reading {

// Keeps the memory a damaged file can make the reader take in proportion to its size.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t bytes) : left_(bytes) {}
  void charge(std::uint64_t bytes) {
    if (bytes > left_) failDamaged("内容超出文件大小所能容纳的范围");
    left_ -= bytes;
  }

 private:
  std::uint64_t left_;
};

// What every sheet of a workbook shares.
struct WorkbookContext {
  bool biff8 = true;
  LargeBuffer<CellValue> sharedStrings;  // shared by the cells
  std::vector<StyleId> xfStyles;         // style id of each XF index
  CodepageDecoder decoder;
  MemoryBudget budget{0};
  MergeAreaBudget mergeArea{0};
};

void readWorksheet(StreamWindow& stream, std::uint64_t offset, WorkbookContext& context,
                   SheetModel& sheet);

}  // namespace spreadsheet::xls::reading
