/*
 * Wraps the application's VLookup for the shelf and pre-count lookups. Error results become
 * nullopt, and a shelf miss is retried without spaces and then in integer form. The column-J
 * helpers bracket the lookups: copy first, delete last.
 */
#include "steps/common/item_lookup.h"

#include <algorithm>

#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

// Column J of the block C:J.
constexpr int kShelfColumnInBlock = 8;
// Column F of the block B:F.
constexpr int kTotalColumnInBlock = 5;

std::optional<CellValue> found(CellValue result) {
  // Any error value from VLookup counts as a miss.
  if (result.isError()) return std::nullopt;
  return result;
}

std::string withoutSpaces(std::string_view key) {
  std::string text(key);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

bool onlyDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "000123" gives "123", "000" gives "0".
std::string withoutLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

}  // namespace

std::string 货号文本(const CellValue& value) {
  return sheetapp::trimSpaces(sheetapp::textOf(value));
}

bool 复制货架号到临时列(sheetapp::Worksheet& shelfSheet, int shelfLastRow) {
  if (shelfLastRow <= 2) return false;
  shelfSheet.Range("B3:B" + std::to_string(shelfLastRow)).Copy(shelfSheet.Range("J3"));
  shelfSheet.Range("J1").Value("临时货架号");
  return true;
}

sheetapp::Range 货架查找范围(const sheetapp::Worksheet& shelfSheet, int shelfLastRow) {
  // max keeps the range well-formed: a last row of 1 would otherwise give the reversed range
  // "C3:J1".
  return shelfSheet.Range("C3:J" + std::to_string(std::max(shelfLastRow, 3)));
}

void 删除临时列(sheetapp::Worksheet& shelfSheet, int shelfLastRow) {
  // Same condition as the copy, so a sheet whose J was never written keeps its own column J.
  if (shelfLastRow > 2) shelfSheet.Columns("J:J").Delete();
}

std::optional<CellValue> 查找货架位置(sheetapp::Application& excel,
                                      const sheetapp::Range& shelfBlock, std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto lookup = [&](const std::string& text) {
    return found(excel.VLookup(text, shelfBlock, kShelfColumnInBlock, false));
  };
  if (auto shelf = lookup(std::string(key))) return shelf;
  const std::string compact = withoutSpaces(key);
  // The second lookup is made only when the key had spaces to remove.
  if (compact != key) {
    if (auto shelf = lookup(compact)) return shelf;
  }
  // Trace: "00 123" misses, "00123" misses, then "123" is tried. A key already in integer form,
  // such as "123", is not looked up a second time.
  if (const auto digits = 整数货号键(compact); digits && *digits != compact) return lookup(*digits);
  return std::nullopt;
}

std::optional<std::string> 整数货号键(std::string_view key) {
  if (!onlyDigits(key)) return std::nullopt;
  return withoutLeadingZeros(key);
}

std::optional<CellValue> 查找预盘数量(sheetapp::Application& excel,
                                      const sheetapp::Range& summaryBlock, std::string_view key) {
  if (key.empty()) return std::nullopt;
  return found(excel.VLookup(std::string(key), summaryBlock, kTotalColumnInBlock, false));
}

}  // namespace steps
