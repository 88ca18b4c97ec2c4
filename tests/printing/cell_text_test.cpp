/*
 * Checks that displayText renders cell values through their number formats as a printed cell shows
 * them, and that effectiveAlignment resolves General alignment by value type (numbers right, text
 * left, booleans centred) while an explicit alignment stands.
 */
#include "platform/printing/cell_text.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

using spreadsheet::CellValue;

TEST(CellText, NumbersThroughTheirFormats) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  };
  // General keeps at most 11 characters and turns scientific only when the integer part will not
  // fit: 12345678901 stays, 123456789012 becomes 1.23457E+11. Halves round away from zero (2.5 to
  // 3, -2.5 to -3), and -0.001 at two places loses its sign.
  const Case cases[] = {
      {42, "General", "42"},
      {-3.5, "General", "-3.5"},
      {0.1 + 0.2, "General", "0.3"},
      {1234.56789012345, "General", "1234.56789"},  // 11 characters, zeros dropped
      {123456789012.0, "General", "1.23457E+11"},
      {12345678901.0, "General", "12345678901"},
      {0.000000000123, "General", "1.23E-10"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {2.675, "0.00", "2.68"},
      {-0.001, "0.00", "0.00"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {0.256, "0%", "26%"},
      {5, "@", "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(displayText(CellValue::number(c.value), c.format), c.shown)
        << c.value << " as " << c.format;
  }
}

TEST(CellText, OtherValuesAndAlignment) {
  // A text cell keeps its characters under a numeric format, leading zeros included.
  EXPECT_EQ(displayText(CellValue::text("00123"), "0"), "00123");
  EXPECT_EQ(displayText(CellValue::boolean(true), "General"), "TRUE");
  EXPECT_EQ(displayText(CellValue::error(spreadsheet::ErrorCode::NA), "General"), "#N/A");
  EXPECT_EQ(displayText(CellValue(), "General"), "");
  using H = spreadsheet::HorizontalAlignment;
  EXPECT_EQ(effectiveAlignment(CellValue::number(1), H::General), H::Right);
  EXPECT_EQ(effectiveAlignment(CellValue::text("a"), H::General), H::Left);
  EXPECT_EQ(effectiveAlignment(CellValue::boolean(false), H::General), H::Center);
  EXPECT_EQ(effectiveAlignment(CellValue::number(1), H::Center), H::Center);
}

}  // namespace
}  // namespace printing
