#pragma once
// Row heights and column widths fitted to the contents. Column widths are estimated in the
// application's character units (the width of a "0" in an 11-point default font), a
// full-width character counting two; row heights count the lines of text_lines.h.

#include "platform/spreadsheet/model/workbook_model.h"

namespace sheetapp {

// The text a cell shows: its value under the "0", "0.00"-style number formats, else textOf.
std::string displayText(const spreadsheet::CellValue& value, const std::string& numberFormat);

// Fits the block's columns to the widest non-wrapped, non-merged cell in the block's rows; a
// column without such cells keeps its width.
void autoFitColumns(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet,
                    const spreadsheet::CellRange& block);
// Fits rows first..last to their tallest cell, a wrapped text taking the lines wrapText breaks
// it into for its column (the lines the page renderer draws); a row without cells gets the
// default height.
void autoFitRows(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet, int first,
                 int last);

}  // namespace sheetapp
