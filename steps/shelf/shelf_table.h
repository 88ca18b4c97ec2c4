#pragma once
// The electronic shelf table "电子货架表.xlsx": its rows, formats and page set-up.

#include <string>

#include "platform/shell/clock.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/shelf/shelf_dictionary.h"

namespace steps {

// Title row (store name, date and time), header row and one row per item from row 3 on.
void 写入货架表数据(sheetapp::Worksheet& sheet, const 货架字典& dictionary,
                    const std::string& storeName, const platform::LocalDateTime& now);

// Widths, number formats, fills, fonts, borders, row heights and the A4 print set-up of a
// table with `itemCount` rows below its header.
void 美化货架表格式(sheetapp::Worksheet& sheet, int itemCount, sheetapp::Application& excel,
                    const platform::LocalDateTime& now);

}  // namespace steps
