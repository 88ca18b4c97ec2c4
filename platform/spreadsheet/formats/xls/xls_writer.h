#pragma once
// Writes a workbook as a genuine Excel 97-2003 file: BIFF8 records in an OLE2 compound file.

#include <cstdint>
#include <vector>

#include "platform/spreadsheet/formats/file_bytes_sink.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// The whole file's bytes. Throws platform::Error (1004) for content the format cannot hold
// (more than 65536 rows or 256 columns, a sheet name longer than 31 characters, ...).
std::vector<std::uint8_t> writeXls(const WorkbookModel& book);
// The same bytes, handed to `sink` as they are finished (the same refusals come before any
// byte is). Returns once the sink has taken them all.
void writeXls(const WorkbookModel& book, FileBytesSink& sink);

}  // namespace spreadsheet::xls
