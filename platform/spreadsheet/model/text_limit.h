#pragma once
// The longest text a cell holds in the application: 32,767 UTF-16 characters. Files that
// other programs write may hold longer ones; the application cuts them when it opens the
// file, and so does the engine, telling the caller which cells it cut.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet {

inline constexpr std::size_t kMaxCellTextUnits = 32767;

struct CutCellText {
  std::string sheet;
  int row = 0;
  int col = 0;
};

// Cuts every text of the workbook longer than kMaxCellTextUnits to its first
// kMaxCellTextUnits UTF-16 units (a surrogate pair is never split); returns the cells cut,
// sheet by sheet in row order.
std::vector<CutCellText> cutOverlongTexts(WorkbookModel& book);

}  // namespace spreadsheet
