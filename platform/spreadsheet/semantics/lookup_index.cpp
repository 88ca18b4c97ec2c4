/*
 * Builds hash maps from the first column's values to their sheet rows, so that each exact-match
 * lookup is a single map probe. The constructor walks the column from top to bottom and records
 * only the first row of each number, case-folded text and boolean, so the topmost match wins.
 * findRow picks the map by the key's type, so a text key never reaches the number map. The stored
 * revision lets a caller tell whether the sheet changed after the build.
 */
#include "platform/spreadsheet/semantics/lookup_index.h"

#include "platform/spreadsheet/semantics/text_collation.h"

namespace sheetapp {

using spreadsheet::CellValue;

LookupIndex::LookupIndex(const spreadsheet::SheetModel& sheet, const spreadsheet::CellRange& table)
    : revision_(sheet.revision()) {
  const int col = table.first.col;
  // The scan stops at the sheet's last row, so a whole-column table is read only as far as the
  // data goes.
  const int last = std::min(table.last.row, sheet.lastRow());
  for (int row = table.first.row; row <= last; ++row) {
    const spreadsheet::Cell* cell = sheet.find(row, col);
    if (!cell) continue;
    const CellValue& v = cell->value;
    switch (v.type()) {
      case CellValue::Type::Empty:
        break;
      case CellValue::Type::Number:
        // try_emplace keeps the first row of a repeated value: 5 in rows 3 and 7 stores 5 -> 3.
        // The + 0.0 matches findRow's.
        numbers_.try_emplace(v.asNumber() + 0.0, row);
        break;
      case CellValue::Type::Text:
        // Texts are stored folded, and findRow folds its key the same way.
        texts_.try_emplace(foldCase(v.asText()), row);
        break;
      case CellValue::Type::Boolean:
        // Only the first TRUE row and the first FALSE row are kept.
        if (v.asBoolean() && !trueRow_) trueRow_ = row;
        if (!v.asBoolean() && !falseRow_) falseRow_ = row;
        break;
      // Errors are not indexed, so no key can find an error cell.
      case CellValue::Type::Error:
        break;
    }
  }
}

std::optional<int> LookupIndex::findRow(const CellValue& key) const {
  switch (key.type()) {
    case CellValue::Type::Empty:
      return std::nullopt;
    case CellValue::Type::Number: {
      auto it = numbers_.find(key.asNumber() + 0.0);  // + 0.0 makes -0 equal 0
      return it == numbers_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    case CellValue::Type::Text: {
      auto it = texts_.find(foldCase(key.asText()));
      return it == texts_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    case CellValue::Type::Boolean:
      // The stored optional is returned as it is, so it is empty when the column held no such
      // boolean.
      return key.asBoolean() ? trueRow_ : falseRow_;
    case CellValue::Type::Error:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sheetapp
