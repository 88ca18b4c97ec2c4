/*
 * Readers for HTML tables, SpreadsheetML 2003 and delimited text that always throw a
 * platform::Error naming the file instead of returning a workbook.
 */
#include "platform/spreadsheet/import/export_formats.h"

#include "platform/error.h"

namespace spreadsheet::import {
namespace {
// [[noreturn]] lets the readers end without a return statement.
[[noreturn]] void notYet(const std::string& displayName) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "尚不能读取此类文件: " + displayName);
}
}  // namespace

// Temporary until the export-format readers land.
Workbook readHtmlTable(std::span<const std::uint8_t>, const std::string& n) { notYet(n); }
Workbook readSpreadsheetMl2003(std::span<const std::uint8_t>, const std::string& n) { notYet(n); }
Workbook readDelimitedText(std::span<const std::uint8_t>, const std::string& n) { notYet(n); }

}  // namespace spreadsheet::import
