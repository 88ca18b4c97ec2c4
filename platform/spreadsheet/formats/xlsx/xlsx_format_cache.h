#pragma once
// One libxlsxwriter format per style of the workbook, made when a cell first needs it.

#include <xlsxwriter.h>

#include <vector>

#include "platform/spreadsheet/model/style.h"

namespace spreadsheet::xlsx {

class FormatCache {
 public:
  FormatCache(lxw_workbook* book, const StyleTable& styles);
  lxw_format* get(StyleId id);

 private:
  lxw_workbook* book_;
  const StyleTable& styles_;
  std::vector<lxw_format*> formats_;
};

// Makes the workbook's "Normal" format (what empty cells show) carry the default style's font.
void applyDefaultFont(lxw_workbook* book, const Font& font);

}  // namespace spreadsheet::xlsx
