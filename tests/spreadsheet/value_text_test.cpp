/*
 * Tests the value and text rules: the text form of each kind of cell value, parsing entered text
 * as a number, number formats that round half away from zero, and how an entry becomes a stored
 * value. Each test runs a table of inputs and expected results through a free function: textOf,
 * parseNumber, isNumeric, toNumber, formatValue, valueFromEntry and trimSpaces. The tests share no
 * state.
 */
#include "platform/spreadsheet/semantics/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace sheetapp {
namespace {

using spreadsheet::CellValue;
using spreadsheet::ErrorCode;

TEST(ValueText, TextFormOfEveryKindOfValue) {
  const struct {
    CellValue value;
    const char* text;
  } cases[] = {
      {CellValue(), ""},
      {CellValue::number(0), "0"},
      {CellValue::number(-0.0), "0"},
      {CellValue::number(42), "42"},
      {CellValue::number(-2.5), "-2.5"},
      {CellValue::number(0.1 + 0.2), "0.3"},  // 15 significant digits hide binary noise
      {CellValue::number(1.0 / 3), "0.333333333333333"},
      {CellValue::number(123456789012345.0), "123456789012345"},
      {CellValue::number(1234567890123456789.0), "1234567890123460000"},
      {CellValue::number(0.000012), "0.000012"},
      {CellValue::number(1e25), "1E+25"},
      {CellValue::text("00123"), "00123"},
      {CellValue::boolean(true), "True"},
      {CellValue::boolean(false), "False"},
      {CellValue::error(ErrorCode::NA), "#N/A"},
      {CellValue::error(ErrorCode::Div0), "#DIV/0!"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(c.value), c.text) << c.text;
}

TEST(ValueText, NumericTestAndConversion) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"-3.5", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1,234", 1234},
      {"1,234,567.25", 1234567.25},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {"00123", 123},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"12a", std::nullopt},
      {",12", std::nullopt},
      {"12,", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 2", std::nullopt},
      {"MT5001", std::nullopt},
      {"1e999", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseNumber(c.text), c.number) << '"' << c.text << '"';
    // isNumeric and toNumber follow parseNumber; text that does not parse gives 0.
    EXPECT_EQ(isNumeric(CellValue::text(c.text)), c.number.has_value()) << c.text;
    EXPECT_EQ(toNumber(CellValue::text(c.text)), c.number.value_or(0.0)) << c.text;
  }
  EXPECT_TRUE(isNumeric(CellValue::number(3)));
  EXPECT_FALSE(isNumeric(CellValue()));
  EXPECT_FALSE(isNumeric(CellValue::boolean(true)));
  EXPECT_FALSE(isNumeric(CellValue::error(ErrorCode::NA)));
  // Errors are not numeric, and toNumber gives 0 for them.
  EXPECT_EQ(toNumber(CellValue::error(ErrorCode::NA)), 0.0);
}

TEST(ValueText, FormatRoundsHalfAwayFromZero) {
  const struct {
    CellValue value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {CellValue::number(12.6), "0", "13"},
      {CellValue::number(2.5), "0", "3"},
      {CellValue::number(-2.5), "0", "-3"},
      {CellValue::number(0.5), "0", "1"},
      {CellValue::number(-0.4), "0", "0"},
      {CellValue::number(2.675), "0.00", "2.68"},  // 2.67499999... in binary
      {CellValue::number(1.005), "0.00", "1.01"},
      {CellValue::number(9.995), "0.00", "10.00"},
      {CellValue::number(0), "0.00", "0.00"},
      {CellValue::number(0.004), "0.00", "0.00"},
      {CellValue::number(1234567.891), "0.00", "1234567.89"},
      {CellValue::number(123456789012345678.0), "0", "123456789012346000"},
      {CellValue::text("00123"), "0", "123"},
      {CellValue::text(" 1,234.5 "), "0", "1235"},
      {CellValue::text("A01"), "0", "A01"},
      {CellValue(), "0", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatValue(c.value, c.pattern), c.text) << textOf(c.value) << " " << c.pattern;
  }
  // Patterns other than the plain digit ones are refused with std::invalid_argument.
  EXPECT_THROW(formatValue(CellValue::number(1), "#,##0"), std::invalid_argument);
  EXPECT_THROW(formatValue(CellValue::number(1), "0."), std::invalid_argument);
}

TEST(ValueText, EntriesAreTakenAsTyped) {
  // The second argument marks a text-formatted cell; there, digits stay text and a leading
  // apostrophe is still dropped.
  EXPECT_EQ(valueFromEntry("'00123", false), CellValue::text("00123"));
  // Only the first apostrophe is dropped, so "''x" becomes "'x".
  EXPECT_EQ(valueFromEntry("''x", false), CellValue::text("'x"));
  EXPECT_EQ(valueFromEntry("00123", false), CellValue::number(123));
  EXPECT_EQ(valueFromEntry("00123", true), CellValue::text("00123"));
  EXPECT_EQ(valueFromEntry("'00123", true), CellValue::text("00123"));
  EXPECT_EQ(valueFromEntry("true", false), CellValue::boolean(true));
  EXPECT_EQ(valueFromEntry("MT5001", false), CellValue::text("MT5001"));
  EXPECT_EQ(valueFromEntry("", false), CellValue());  // "" empties the cell
  EXPECT_EQ(trimSpaces("  a b  "), "a b");
  EXPECT_EQ(trimSpaces("   "), "");
}

}  // namespace
}  // namespace sheetapp
