/*
 * Holds one cell's value as a std::variant whose alternative index is the value's Type. Named
 * factories make each kind, and checked accessors read it back.
 */
#pragma once
// The value of one cell: empty, number, text (UTF-8), boolean or error.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace spreadsheet {

// Error values by their BIFF code.
enum class ErrorCode : std::uint8_t {
  Null = 0x00,
  Div0 = 0x07,
  Value = 0x0F,
  Ref = 0x17,
  Name = 0x1D,
  Num = 0x24,
  NA = 0x2A,
};

// "#N/A", "#DIV/0!", ...
std::string_view errorName(ErrorCode code);

class CellValue {
 public:
  // The order must match Storage's alternatives, because type() casts the variant index straight
  // to this enum.
  enum class Type : std::uint8_t { Empty, Number, Text, Boolean, Error };

  CellValue() = default;
  // in_place_index picks the alternative by position, keeping each factory in step with its Type.
  static CellValue number(double v) { return CellValue(Storage(std::in_place_index<1>, v)); }
  static CellValue text(std::string v) {
    return CellValue(Storage(std::in_place_index<2>, std::move(v)));
  }
  static CellValue boolean(bool v) { return CellValue(Storage(std::in_place_index<3>, v)); }
  static CellValue error(ErrorCode v) { return CellValue(Storage(std::in_place_index<4>, v)); }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isEmpty() const { return v_.index() == 0; }
  bool isNumber() const { return v_.index() == 1; }
  bool isText() const { return v_.index() == 2; }
  bool isBoolean() const { return v_.index() == 3; }
  bool isError() const { return v_.index() == 4; }

  // std::get throws std::bad_variant_access when the value holds another type.
  double asNumber() const { return std::get<1>(v_); }
  const std::string& asText() const { return std::get<2>(v_); }
  bool asBoolean() const { return std::get<3>(v_); }
  ErrorCode asError() const { return std::get<4>(v_); }

  // Two values are equal when they hold the same kind and equal contents; empties equal each
  // other, and a NaN number never equals itself.
  bool operator==(const CellValue& other) const = default;

 private:
  using Storage = std::variant<std::monostate, double, std::string, bool, ErrorCode>;
  explicit CellValue(Storage v) : v_(std::move(v)) {}
  Storage v_;
};

}  // namespace spreadsheet
