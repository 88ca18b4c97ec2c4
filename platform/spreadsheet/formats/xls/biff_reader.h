#pragma once
// Builds a workbook from the workbook stream of an .xls file: BIFF8 ("Workbook") or
// BIFF5 ("Book"). Throws ReadFailure on broken or encrypted content.

#include <cstdint>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls::reading {

WorkbookModel readBiffWorkbook(StreamWindow& stream);

}  // namespace spreadsheet::xls::reading
