#pragma once
// Reads one worksheet substream (BOF ... EOF) into a worksheet: cell values and their
// styles, column widths, row heights, merged ranges, gridlines, page set-up.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/merge_area_budget.h"
#include "platform/spreadsheet/formats/xls/biff_reader_budget.h"
#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/formats/xls/biff_reader_shared_strings.h"
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/model/sheet_model.h"

namespace spreadsheet::xls::reading {

// What every sheet of a workbook shares.
struct WorkbookContext {
  bool biff8 = true;
  SharedStrings sharedStrings;    // shared by the cells
  std::vector<StyleId> xfStyles;  // style id of each XF index
  CodepageDecoder decoder;
  MemoryBudget budget{0};
  MergeAreaBudget mergeArea{0};
};

void readWorksheet(StreamWindow& stream, std::uint64_t offset, WorkbookContext& context,
                   SheetModel& sheet);

}  // namespace spreadsheet::xls::reading
