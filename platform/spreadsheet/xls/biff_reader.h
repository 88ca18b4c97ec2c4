#pragma once
// Builds a workbook from the workbook stream of an .xls file: BIFF8 ("Workbook") or
// BIFF5 ("Book"). Throws ReadFailure on broken or encrypted content.

#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xls/biff_reader_records.h"

namespace spreadsheet::xls::reading {

Workbook readBiffWorkbook(Bytes stream);

}  // namespace spreadsheet::xls::reading
