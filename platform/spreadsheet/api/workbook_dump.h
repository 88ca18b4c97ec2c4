#pragma once
// The headless runner's --dump and --convert: a plain listing of every cell of a workbook,
// and conversion of any workbook the engine reads into .xls or .xlsx.

#include <filesystem>
#include <ostream>

namespace sheetapp {

// One line per non-empty cell of every sheet: SHEET<TAB>A1<TAB>TYPE<TAB>VALUE with TYPE
// n, s, b or e and VALUE in the text form of textOf; empty texts are left out. Line breaks
// and tabs inside a text are written as \n, \r, \t (and a backslash as \\) so each cell
// stays on one line. Throws platform::Error when the file cannot be read.
void dumpWorkbook(const std::filesystem::path& hostPath, std::ostream& out);

// Reads inHostPath (any format the engine reads) and writes outHostPath as .xls or .xlsx by
// its extension. Throws platform::Error (1004 for another extension).
void convertWorkbook(const std::filesystem::path& inHostPath,
                     const std::filesystem::path& outHostPath);

}  // namespace sheetapp
