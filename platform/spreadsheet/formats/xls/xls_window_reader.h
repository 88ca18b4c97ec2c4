#pragma once
// readXls's reading of a file through a window of its workbook stream, with the window's size
// open: tests and fuzzing make it small, so that records cross its edges.

#include <cstddef>
#include <string>

#include "platform/spreadsheet/formats/random_access_input.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {

// readXls(file, displayName) through a window of at least `windowBytes`.
WorkbookModel readXlsThroughWindow(const RandomAccessInput& file, const std::string& displayName,
                                   std::size_t windowBytes);

}  // namespace spreadsheet::xls
