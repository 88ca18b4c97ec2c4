/*
 * Gives error codes their display names, and builds and compares cell values kept as a type tag
 * plus a payload, where text lives in a separately allocated block.
 */
#include "platform/spreadsheet/cell_value.h"

#include <limits>
#include <new>

namespace spreadsheet {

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
  // Reached only for a code outside the named ones, which reads as #N/A.
  return "#N/A";
}

CellValue CellValue::text(std::string_view v) {
  // A length must fit the block's 32-bit count; anything longer fails as an allocation failure.
  if (v.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  // One allocation holds the header, the characters and a terminating zero byte.
  void* memory = ::operator new(sizeof(TextBlock) + v.size() + 1);
  auto* b = new (memory) TextBlock{{1}, static_cast<std::uint32_t>(v.size())};
  if (!v.empty()) std::memcpy(b->chars(), v.data(), v.size());
  b->chars()[v.size()] = '\0';
  CellValue value(Type::Text);
  // The block's pointer is copied into the payload bytes.
  std::memcpy(value.payload_, &b, sizeof b);
  return value;
}

void CellValue::freeBlock(TextBlock* block) noexcept {
  // Runs the destructor, then frees the raw memory with the operator delete that matches the
  // operator new in text().
  block->~TextBlock();
  ::operator delete(block);
}

bool CellValue::operator==(const CellValue& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Empty:
      return true;
    case Type::Number:
      // Doubles compare with ==, so a NaN never equals itself and 0 equals −0.
      return asNumber() == other.asNumber();
    case Type::Text:
      return asText() == other.asText();
    case Type::Boolean:
    case Type::Error:
      // Booleans and errors compare only the first payload byte.
      return payload_[0] == other.payload_[0];
  }
  return false;
}

}  // namespace spreadsheet
