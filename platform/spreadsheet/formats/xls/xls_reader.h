#pragma once
// Reads .xls workbooks: BIFF8 (Excel 97-2003) and BIFF5 (Excel 5/95, 8-bit strings in the
// file's code page) inside an OLE2 compound file.

#include <cstdint>
#include <span>
#include <string>

#include "platform/spreadsheet/formats/random_access_input.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// `displayName` is the file's name as the program shows it, for error descriptions.
// Throws platform::Error with a Chinese description naming the file and the cause for
// damaged, truncated, encrypted or unsupported content; never reads past `bytes`.
WorkbookModel readXls(std::span<const std::uint8_t> bytes, const std::string& displayName);
// The same, reading the file where its parts are needed: a large workbook stream passes
// through a window of kReadWindowBytes rather than being held whole. Errors reading the
// file itself are `file`'s own.
WorkbookModel readXls(const RandomAccessInput& file, const std::string& displayName);
inline constexpr std::size_t kReadWindowBytes = std::size_t{256} << 10;

}  // namespace spreadsheet::xls
