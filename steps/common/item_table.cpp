/*
 * Stores values by exact text and, for digit-only keys, keeps a second map from the integer form
 * to the stored value's address.
 */
#include "steps/common/item_table.h"

#include "steps/common/item_lookup.h"

namespace steps {

void 货号对照表::set(const std::string& key, spreadsheet::CellValue value) {
  auto& stored = byText_[key];
  stored = std::move(value);
  // When "0162" and "162" are both set, the integer entry points at whichever was set last.
  if (auto integer = 整数货号键(key)) byInteger_[std::move(*integer)] = &stored;
}

const spreadsheet::CellValue* 货号对照表::find(const std::string& key) const {
  if (const auto exact = byText_.find(key); exact != byText_.end()) return &exact->second;
  const auto integer = 整数货号键(key);
  if (!integer) return nullptr;
  const auto found = byInteger_.find(*integer);
  return found == byInteger_.end() ? nullptr : found->second;
}

}  // namespace steps
