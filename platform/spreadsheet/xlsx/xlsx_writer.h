#pragma once
// Writes a workbook as .xlsx (Office Open XML) with libxlsxwriter.

#include <filesystem>

#include "platform/spreadsheet/workbook.h"

namespace spreadsheet::xlsx {

// Writes the file at hostPath (the caller makes the save atomic). Throws platform::Error.
void writeXlsx(const Workbook& book, const std::filesystem::path& hostPath);

}  // namespace spreadsheet::xlsx
