/*
 * Status captions and report ends for the variance stages: a caption is shown in blue and the
 * event loop then gets a turn, and a report's end is the deepest last row over a span of columns.
 */
#include "steps/variance/stage_helpers.h"

#include <algorithm>
#include <exception>

#include "run/workbench.h"
#include "steps/common/item_lookup.h"
#include "steps/common/sheet_ends.h"

namespace steps {

void 显示状态(workbench::Workbench& run, const std::string& caption) {
  run.ui().setStatus(caption, workbench::kStatusBlue);
  run.ui().yieldToEventLoop();
}

int 获取最大行号(const sheetapp::Worksheet& sheet, char first, char last) {
  try {
    // Starting at 0 means a span with first after last yields 0 rather than a row.
    int maxRow = 0;
    for (char column = first; column <= last; ++column) {
      maxRow = std::max(maxRow, 最后行号(sheet, std::string(1, column)));
    }
    return maxRow;
  } catch (const std::exception&) {
    return 最后行号(sheet, "A");
  }
}

int 报表最大行号(const sheetapp::Worksheet& sheet) {
  return 获取最大行号(sheet, 'H', 'Q');
}

}  // namespace steps
