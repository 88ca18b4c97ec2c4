#pragma once
// What the stages of one self-check run share: the run, its engine instance and the working
// sheet (the first sheet of the opened variance handling document).

#include "platform/spreadsheet/api/sheet_application.h"
#include "run/workbench.h"

namespace steps {

// Columns of the working sheet from the column inserts on.
namespace selfcheck_column {
inline constexpr int k货架号 = 2;
inline constexpr int k货号 = 4;
inline constexpr int k盈亏数量 = 8;
inline constexpr int k上次盈亏数量 = 11;
inline constexpr int kLast = 11;  // K: the columns the row stages read and write
}  // namespace selfcheck_column

struct 自查运行 {
  workbench::Workbench& run;
  sheetapp::Application& excel;
  sheetapp::Worksheet sheet;
  // The columns the sort and the zero-row removal move: A to K, and beyond when the export
  // has columns after its ninth, which travel with their items.
  int rowWidth = selfcheck_column::kLast;
};

}  // namespace steps
