#pragma once
// Reads .xls workbooks: BIFF8 (Excel 97-2003) and BIFF5 (Excel 5/95, 8-bit strings in the
// file's code page) inside an OLE2 compound file.

#include <cstdint>
#include <span>
#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// `displayName` is the file's name as the program shows it, for error descriptions.
// Throws platform::Error with a Chinese description naming the file and the cause for
// damaged, truncated, encrypted or unsupported content; never reads past `bytes`.
WorkbookModel readXls(std::span<const std::uint8_t> bytes, const std::string& displayName);

}  // namespace spreadsheet::xls
