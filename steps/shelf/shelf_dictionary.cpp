#include "steps/shelf/shelf_dictionary.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/spreadsheet/semantics/text_collation.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string 货号键(const CellValue& cell) {
  std::string text = sheetapp::trimSpaces(sheetapp::textOf(cell));
  // Digits only: exact for any length (a code longer than a double holds keeps its digits).
  if (allDigits(text)) {
    const auto first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
  }
  if (sheetapp::isNumeric(cell)) return sheetapp::formatValue(cell, "0");
  return text;
}

bool 包含文本(std::string_view text, std::string_view part) {
  return sheetapp::foldCase(text).find(sheetapp::foldCase(part)) != std::string::npos;
}

void 整合货架数据(const 数据块& block, 货架字典& dictionary, const std::string& shelf) {
  const CellValue shelfText = CellValue::text(shelf);  // one text for the block's new items
  for (const auto& row : block) {
    if (row.size() < 3) {
      throw platform::Error(
          platform::error_number::kSubscriptOutOfRange,
          "下标越界：数据只有 " + std::to_string(row.size()) + " 列，第3列（货号）不存在");
    }
    const std::string key = 货号键(row[2]);
    if (key.empty()) continue;
    if (!dictionary.Exists(key)) {
      货架记录 record;
      for (std::size_t c = 0; c < row.size() && c < record.size(); ++c) record[c] = row[c];
      // The item number as the table is keyed by, stored as text (a leading "'" keeps a
      // number-like text from becoming a number when it is written to the sheet).
      record[2] = CellValue::text("'" + key);
      record[1] = shelfText;
      dictionary.Add(key, std::move(record));
      continue;
    }
    CellValue& positions = dictionary.Item(key)[1];
    const std::string current = sheetapp::textOf(positions);
    if (!shelf.empty() && !包含文本(current, shelf)) {
      positions = CellValue::text(current.empty() ? shelf : current + "/" + shelf);
    }
  }
}

}  // namespace steps
