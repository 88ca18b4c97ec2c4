/*
 * Maps built-in number format ids to format codes. Ids in kPortable have one code everywhere; ids
 * listed only in chineseBuiltin take the codes of a Simplified Chinese installation.
 * builtinNumberFormat checks the portable table first and falls back to the Chinese codes.
 * portableBuiltinId maps the other way, but searches only the portable table, so a Chinese code
 * never maps back to an id.
 */
#include "platform/spreadsheet/formats/xlsx/builtin_number_formats.h"

#include <array>
#include <utility>

namespace spreadsheet::xlsx {
namespace {

// Ids every locale shows alike (ECMA-376 Part 1, 18.8.30).
constexpr std::array<std::pair<int, std::string_view>, 28> kPortable{{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "mm-dd-yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};

// The ids whose display depends on the installation: currency, dates and times as a
// Simplified Chinese installation shows them.
std::optional<std::string_view> chineseBuiltin(int id) {
  // Several ids share a code; e.g. 27, 36, 50, 52 and 57 all give the year-month form.
  switch (id) {
    case 5:
      return "\"¥\"#,##0;\"¥\"\\-#,##0";
    case 6:
      return "\"¥\"#,##0;[Red]\"¥\"\\-#,##0";
    case 7:
      return "\"¥\"#,##0.00;\"¥\"\\-#,##0.00";
    case 8:
      return "\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00";
    case 27:
    case 36:
    case 50:
    case 52:
    case 57:
      return "yyyy\"年\"m\"月\"";
    case 28:
    case 29:
    case 51:
    case 53:
    case 54:
    case 58:
      return "m\"月\"d\"日\"";
    case 30:
      return "m-d-yy";
    case 31:
      return "yyyy\"年\"m\"月\"d\"日\"";
    case 32:
      return "h\"时\"mm\"分\"";
    case 33:
      return "h\"时\"mm\"分\"ss\"秒\"";
    case 34:
    case 55:
      return "上午/下午h\"时\"mm\"分\"";
    case 35:
    case 56:
      return "上午/下午h\"时\"mm\"分\"ss\"秒\"";
    default:
      // Ids in neither table, such as 23 to 26 and 41 to 44, have no built-in code.
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string_view> builtinNumberFormat(int id) {
  // A linear search over the 28 portable entries.
  for (const auto& [builtinId, code] : kPortable) {
    if (builtinId == id) return code;
  }
  return chineseBuiltin(id);
}

std::optional<int> portableBuiltinId(std::string_view code) {
  for (const auto& [builtinId, builtinCode] : kPortable) {
    // Matches need identical bytes, so a code that differs only in case or spacing gets no id.
    if (builtinCode == code) return builtinId;
  }
  return std::nullopt;
}

}  // namespace spreadsheet::xlsx
