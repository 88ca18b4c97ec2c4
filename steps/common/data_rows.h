#pragma once
// The data rows of an export before a step puts them in another order. A sort or a removal
// moves values, while the export's hidden rows and merged cells stay where they are: they
// would hide or cover another item, and columns beyond the step's own would stay behind.

#include <string>

#include "platform/spreadsheet/api/sheet_worksheet.h"

namespace workbench {
class Workbench;
}

namespace steps {

// Shows every hidden row among rows `firstRow` to `lastRow` and undoes every merged area
// over them, each with a WARN entry naming the export at `path`. Returns the last column
// holding a value in those rows, at least `columns`: the width a sort or a removal has to
// span so that every column of a row travels with its item.
int 准备重排数据行(workbench::Workbench& run, const sheetapp::Worksheet& sheet, int firstRow,
                   int lastRow, int columns, const std::string& path);

}  // namespace steps
