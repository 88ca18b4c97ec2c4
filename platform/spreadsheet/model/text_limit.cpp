/*
 * Shortens each cell text longer than kMaxCellTextUnits UTF-16 units to that many units and
 * reports which cells it shortened. cutOverlongTexts walks one sheet at a time. It first gathers
 * the overlong cells inside forEachCell, then rewrites them with setValue once that walk is done,
 * and finally appends the sheet's list to the result. firstUnits does the cutting by converting
 * the text to UTF-16, keeping the leading units and converting them back to UTF-8.
 */
#include "platform/spreadsheet/model/text_limit.h"

#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet {
namespace {

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

std::string firstUnits(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  std::size_t keep = kMaxCellTextUnits;
  // If the last kept unit opens a surrogate pair, it is dropped too. For example, a high surrogate
  // at index 32766 leaves 32766 units, so the pair goes whole.
  if (isHighSurrogate(units[keep - 1])) --keep;
  std::string cut;
  appendUtf16AsUtf8(units.data(), keep, cut);
  return cut;
}

}  // namespace

std::vector<CutCellText> cutOverlongTexts(WorkbookModel& book) {
  std::vector<CutCellText> cut;
  for (int i = 0; i < book.sheetCount(); ++i) {
    SheetModel& sheet = book.sheet(i);
    std::vector<CutCellText> cells;
    // A text of at most kMaxCellTextUnits bytes cannot have more units than that.
    sheet.forEachCell([&](int row, int col, const Cell& cell) {
      if (cell.value.isText() && cell.value.asText().size() > kMaxCellTextUnits &&
          utf8ToUtf16(cell.value.asText()).size() > kMaxCellTextUnits) {
        cells.push_back({sheet.name(), row, col});
      }
    });
    // The text is read again through find, because the walk stored only the position of each cell.
    for (const auto& c : cells) {
      const std::string shorter = firstUnits(sheet.find(c.row, c.col)->value.asText());
      sheet.setValue(c.row, c.col, CellValue::text(shorter));
    }
    cut.insert(cut.end(), cells.begin(), cells.end());
  }
  return cut;
}

}  // namespace spreadsheet
