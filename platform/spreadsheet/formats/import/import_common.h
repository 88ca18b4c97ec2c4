#pragma once
// What the export readers share: the sheet name the application gives a text file, the
// error for unreadable content, and turning cell text into a value.

#include <string>
#include <string_view>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::import {

// The application names the only sheet of an opened text file after the file: the name
// without folder and extension, cut to 31 characters, with []:*?/\ replaced by "_".
std::string sheetNameFromFile(std::string_view displayName);

// platform::Error 1004 "无法打开文件 NAME：CAUSE".
[[noreturn]] void failOpen(const std::string& displayName, const std::string& cause);

// Stores `text` at (row, col) as the application would: a number where it reads as one
// (with "0%" for percentages), else text. `keepText` (a cell formatted as text) keeps it
// as typed and gives the cell the "@" format on top of `style`.
void setCellFromText(WorkbookModel& book, SheetModel& sheet, int row, int col, std::string text,
                     bool keepText, const Style& style);

}  // namespace spreadsheet::import
