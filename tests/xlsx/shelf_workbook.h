#pragma once
// A small workbook laid out like the program's printed shelf table: a merged title, a
// bold header on an orange fill, banded data rows with borders, text and number formats,
// widths, heights and the A4 page set-up with footers that switch fonts.

#include "platform/spreadsheet/model/workbook_model.h"

namespace xlsx_test {

inline constexpr const char* kCenterFooter =
    "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";

spreadsheet::WorkbookModel makeShelfWorkbook();

}  // namespace xlsx_test
