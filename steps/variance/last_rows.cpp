/*
 * Finds where a report's data ends: the deepest last row across a range of column letters, and the
 * last used column of row 1.
 */
#include "steps/variance/last_rows.h"

#include <algorithm>
#include <exception>
#include <string>

#include "steps/common/item_lookup.h"

namespace steps {

int 获取最大行号(const sheetapp::Worksheet& sheet, char first, char last) {
  try {
    int maxRow = 0;
    for (char column = first; column <= last; ++column) {
      maxRow = std::max(maxRow, 获取最后行号(sheet, std::string(1, column)));
    }
    return maxRow;
  } catch (const std::exception&) {
    // If anything fails during the scan, only column A is measured.
    return 获取最后行号(sheet, "A");
  }
}

int 获取最后列号(const sheetapp::Worksheet& sheet) {
  return sheet.Cells(1, static_cast<int>(sheet.Columns().Count())).End(sheetapp::xlToLeft).Column();
}

}  // namespace steps
