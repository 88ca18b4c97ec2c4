#pragma once
// Reads .xlsx workbooks (values, shared strings, styles, merges, widths, heights).

#include <cstdint>
#include <span>
#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xlsx {

// Throws platform::Error with a Chinese description naming the file and the cause.
WorkbookModel readXlsx(std::span<const std::uint8_t> bytes, const std::string& displayName);

}  // namespace spreadsheet::xlsx
