/*
 * Gives each error code its display name, makes text values in a pool of their own, and compares
 * values by type and then by content.
 */
#include "platform/spreadsheet/types/cell_value.h"

#include "platform/spreadsheet/types/detail/text_storage.h"

namespace spreadsheet {

// A code outside the enumerators falls past the switch and reads as "#N/A", the same neutral error
// that asError answers.
std::string_view errorName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Null:
      return "#NULL!";
    case ErrorCode::Div0:
      return "#DIV/0!";
    case ErrorCode::Value:
      return "#VALUE!";
    case ErrorCode::Ref:
      return "#REF!";
    case ErrorCode::Name:
      return "#NAME?";
    case ErrorCode::Num:
      return "#NUM!";
    case ErrorCode::NA:
      return "#N/A";
  }
  return "#N/A";
}

// Each call takes its own allocation; texts placed through a TextPoolBuilder share one.
CellValue CellValue::text(std::string_view v) {
  return detail::TextStorage::single(v);
}

bool CellValue::operator==(const CellValue& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Empty:
      return true;
    case Type::Number:
      // Doubles compare with ==, so a NaN is unequal to itself and 0 equals -0.
      return asNumber() == other.asNumber();
    case Type::Text:
      // Texts compare by characters, so equal texts in different pools are equal.
      return asText() == other.asText();
    case Type::Boolean:
    case Type::Error:
      return payload_[0] == other.payload_[0];
  }
  return false;
}

}  // namespace spreadsheet
