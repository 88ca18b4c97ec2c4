#pragma once
// The workbook globals substream: book settings, formats, sheet list, built-in names
// (print titles and print area); the shared string table (biff8_writer_sst.h) follows them
// before the substream ends.

#include <cstddef>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_styles.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// Appends the globals from BOF to the built-in names to `out`. Returns, for each sheet, where
// (in `out`) its BOUNDSHEET record holds the stream position of the sheet's BOF, for the
// caller to fill in as it writes the sheets.
std::vector<std::size_t> writeGlobals(Biff8Buffer& out, const WorkbookModel& book,
                                      const XfTable& xfs);
// Ends the globals, after the shared string table.
void endGlobals(Biff8Buffer& out);

}  // namespace spreadsheet::xls
