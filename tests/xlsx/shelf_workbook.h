#pragma once
// A small workbook laid out like the program's printed shelf table: a merged title, a
// bold header on an orange fill, banded data rows with borders, text and number formats,
// widths, heights and the A4 page set-up with footers that switch fonts.

#include "platform/spreadsheet/model/workbook_model.h"
#include "tests/support/print_sheet_builder.h"

namespace xlsx_test {

inline constexpr const char* kCenterFooter = testsupport::kPageNumberFooter;

spreadsheet::WorkbookModel makeShelfWorkbook();

}  // namespace xlsx_test
