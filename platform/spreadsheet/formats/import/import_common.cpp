/*
 * Shared by the export readers: a sheet name taken from the file name, a platform::Error for
 * content that cannot be opened, and storing one cell's text as a number or as text, with its
 * style interned into the workbook.
 */
#include "platform/spreadsheet/formats/import/import_common.h"

#include "platform/error.h"
#include "platform/spreadsheet/formats/import/number_text.h"

namespace spreadsheet::import {

std::string sheetNameFromFile(std::string_view displayName) {
  const std::size_t slash = displayName.find_last_of("/\\");
  if (slash != std::string_view::npos) displayName.remove_prefix(slash + 1);
  const std::size_t dot = displayName.rfind('.');
  // dot > 0 keeps a name such as ".xls" whole rather than cutting it to nothing.
  if (dot != std::string_view::npos && dot > 0) displayName = displayName.substr(0, dot);
  std::string out;
  int characters = 0;
  for (std::size_t i = 0; i < displayName.size() && characters < 31;) {
    const unsigned char lead = static_cast<unsigned char>(displayName[i]);
    // Characters are counted by their UTF-8 lead byte, so the 31-character cut never splits a
    // multi-byte character.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view ch = displayName.substr(i, length);
    out += ch.find_first_of("[]:*?/\\") == std::string_view::npos ? std::string(ch) : "_";
    i += length;
    ++characters;
  }
  // An empty result, as from "/dir/", falls back to "Sheet1".
  return out.empty() ? "Sheet1" : out;
}

void failOpen(const std::string& displayName, const std::string& cause) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "无法打开文件 " + displayName + "：" + cause);
}

void setCellFromText(WorkbookModel& book, SheetModel& sheet, int row, int col, std::string text,
                     bool keepText, const Style& style) {
  Style cellStyle = style;
  CellValue value;
  // Cells kept as text get "@" even when empty, so the style alone may create the cell.
  if (keepText) {
    cellStyle.numberFormat = "@";
    if (!text.empty()) value = CellValue::text(std::move(text));
  } else if (const auto number = numberFromText(text)) {
    value = CellValue::number(number->value);
    // The number's format applies only when the given style still has "General".
    if (cellStyle.numberFormat == "General") cellStyle.numberFormat = number->numberFormat;
  } else if (!text.empty()) {
    value = CellValue::text(std::move(text));
  }
  const StyleId id = book.styles().intern(cellStyle);
  // Nothing is stored for an empty value with style id 0, so blank text in such a cell never
  // creates it.
  if (value.isEmpty() && id == 0) return;
  Cell& cell = sheet.at(row, col);
  cell.value = std::move(value);
  cell.style = id;
}

}  // namespace spreadsheet::import
