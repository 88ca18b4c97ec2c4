#pragma once
// The program's own lookup table from an item number to a cell value, for the lookups that
// step 6 makes across exports. Keys compare exactly, letter case included, and a later row
// replaces an earlier one with the same key. A digit-only item number that is no key is
// tried again by its integer form, on both sides: an export may keep "000162" as text where
// another keeps the number 162, and both stand for the same item.
//
//   货号对照表 table;
//   table.set("000162", CellValue::number(4));
//   table.find("162");  // the 4

#include <string>
#include <unordered_map>

#include "platform/spreadsheet/types/cell_value.h"

namespace steps {

class 货号对照表 {
 public:
  // Sets the value of a trimmed, non-empty item number.
  void set(const std::string& key, spreadsheet::CellValue value);
  // The value of the key as it stands, else of the last row whose digit-only item number
  // has the key's integer form; nullptr when neither is there.
  const spreadsheet::CellValue* find(const std::string& key) const;

 private:
  std::unordered_map<std::string, spreadsheet::CellValue> byText_;
  // The integer form of each digit-only key to its value in byText_ (whose nodes stay put).
  std::unordered_map<std::string, const spreadsheet::CellValue*> byInteger_;
};

}  // namespace steps
