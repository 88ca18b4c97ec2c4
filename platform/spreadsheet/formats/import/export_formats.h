#pragma once
// What a point-of-sale system writes under an ".xls" name besides real BIFF: an HTML table,
// SpreadsheetML 2003 XML, or delimited text. Each becomes a one-sheet (or, for
// SpreadsheetML, many-sheet) workbook as the spreadsheet application would open it.

#include <cstdint>
#include <span>
#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::import {

// Each throws platform::Error with a Chinese description naming the file on bad content.
WorkbookModel readHtmlTable(std::span<const std::uint8_t> bytes, const std::string& displayName);
WorkbookModel readSpreadsheetMl2003(std::span<const std::uint8_t> bytes,
                                    const std::string& displayName);
WorkbookModel readDelimitedText(std::span<const std::uint8_t> bytes,
                                const std::string& displayName);

}  // namespace spreadsheet::import
