#pragma once
// Writes a workbook as .xlsx (Office Open XML): the package's parts one after another, each
// streamed into the zip as it is made.

#include <filesystem>
#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xlsx {

// Writes the file at hostPath (the caller makes the save atomic); nothing is left there when
// it fails. Throws platform::Error whose description names `displayName` (default:
// hostPath's file name).
void writeXlsx(const WorkbookModel& book, const std::filesystem::path& hostPath,
               const std::string& displayName = {});

}  // namespace spreadsheet::xlsx
