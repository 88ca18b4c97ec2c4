/*
 * Carries out the dump and convert entry points. dumpWorkbook opens a workbook file, walks each
 * sheet's stored cells and writes one tab-separated line per cell that holds something.
 * convertWorkbook checks the target's extension, opens the source and saves it in the target's
 * format.
 */
#include "platform/spreadsheet/api/workbook_dump.h"

#include <utility>

#include "platform/error.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace sheetapp {
namespace {

using spreadsheet::CellValue;

char typeLetter(const CellValue& v) {
  switch (v.type()) {
    case CellValue::Type::Number:
      return 'n';
    case CellValue::Type::Text:
      return 's';
    case CellValue::Type::Boolean:
      return 'b';
    // Error values land here; empty values would too, but dumpWorkbook drops them before asking.
    default:
      return 'e';
  }
}

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      // Doubling the backslash keeps the output unambiguous: a text holding a backslash then n
      // comes out as \\n, a line break as \n.
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

void dumpWorkbook(const std::filesystem::path& hostPath, std::ostream& out) {
  const auto book = spreadsheet::openWorkbookFile(hostPath, hostPath.string());
  for (int i = 0; i < book.sheetCount(); ++i) {
    const auto& sheet = book.sheet(i);
    // Escaped once per sheet rather than once per cell, since every line of the sheet starts with
    // it.
    const std::string name = escaped(sheet.name());
    sheet.forEachCell([&](int row, int col, const spreadsheet::Cell& cell) {
      const CellValue& v = cell.value;
      if (v.isEmpty() || (v.isText() && v.asText().empty())) return;
      out << name << '\t' << spreadsheet::columnLetters(col) << row << '\t' << typeLetter(v) << '\t'
          << escaped(textOf(v)) << '\n';
    });
  }
}

void convertWorkbook(const std::filesystem::path& inHostPath,
                     const std::filesystem::path& outHostPath) {
  // The extension is checked before the source is opened, so an unsupported target fails without
  // reading anything.
  const auto format = spreadsheet::formatForExtension(outHostPath);
  if (!format) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "不支持的文件类型（只能保存为 .xls 或 .xlsx）: " + outHostPath.string());
  }
  auto book = spreadsheet::openWorkbookFile(inHostPath, inHostPath.string());
  book.setFormat(*format);
  spreadsheet::saveWorkbookFile(book, *format, outHostPath, outHostPath.string());
}

}  // namespace sheetapp
