#pragma once
// Builds a workbook from the workbook stream of an .xls file: BIFF8 ("Workbook") or
// BIFF5 ("Book"). Throws ReadFailure on broken or encrypted content.

#include <cstdint>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls::reading {

// A string table of `sharedStringsHelperFrom` texts or more is decoded on a helper thread.
WorkbookModel readBiffWorkbook(StreamWindow& stream, std::uint32_t sharedStringsHelperFrom);

}  // namespace spreadsheet::xls::reading
