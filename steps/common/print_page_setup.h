#pragma once
// The page of the printed review sheets: A4 portrait, one page wide and as many tall as
// needed, the title and header rows on every page, narrow margins, centred, and footers with
// a name field at the left, page n of m in the middle and the date at the right.

#include <string>

#include "platform/shell/clock.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace steps {

// `nameField` is the left footer's label ("制表人:"), `printArea` the area ("$A$1:$J$40").
// The settings go in with the application's PrintCommunication off.
void 设置打印页面(const sheetapp::Worksheet& sheet, sheetapp::Application& excel,
                  const std::string& nameField, const std::string& printArea,
                  const platform::LocalDateTime& now);

}  // namespace steps
