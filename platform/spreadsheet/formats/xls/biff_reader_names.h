#pragma once
// The built-in names that belong to a sheet's page set-up, Print_Area and Print_Titles, read
// from the workbook's NAME records (also where a writer stores them as ordinary names
// "_xlnm.Print_Area" and "_xlnm.Print_Titles"). Their formulas are lists of areas (3-D or plain
// references, joined by unions); a name whose formula is anything else, or is cut short,
// is left out, and the sheet prints without it.

#include <optional>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/types/page_setup.h"

namespace spreadsheet::xls::reading {

struct PrintName {
  enum class Kind { PrintArea, PrintTitles };
  Kind kind = Kind::PrintArea;
  int sheetTab = 0;  // the sheet's place among the BOUNDSHEET records, from 0
  std::vector<CellRange> areas;
};

// The print name a NAME record holds; nullopt for any other name.
std::optional<PrintName> readPrintName(const Record& record, bool biff8);

// Puts a print name into its sheet's page set-up: the first area of Print_Area; the rows of
// the Print_Titles area that spans whole rows (title columns are not kept).
void applyPrintName(const PrintName& name, PageSetup& setup);

}  // namespace spreadsheet::xls::reading
