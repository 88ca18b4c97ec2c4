#pragma once
// The workbook globals substream: book settings, formats, sheet list, built-in names
// (print titles and print area) and the shared string table.

#include <cstddef>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_sst.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_styles.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// Appends the globals (BOF to EOF) to `out`, where the workbook stream begins at offset
// `streamStart`. Returns, for each sheet, where (in `out`) its BOUNDSHEET record holds the
// stream position of the sheet's BOF, for the caller to fill in as it writes the sheets.
std::vector<std::size_t> writeGlobals(Biff8Buffer& out, std::size_t streamStart,
                                      const WorkbookModel& book, const XfTable& xfs,
                                      const SharedStringTable& strings);

}  // namespace spreadsheet::xls
