/*
 * Measures text in display columns by decoding UTF-8 one code point at a time. A code point counts
 * 2 when ICU's East Asian width is wide, fullwidth or ambiguous, and 1 otherwise.
 */
#include "platform/spreadsheet/semantics/display_columns.h"

#include "platform/spreadsheet/icu/icu_library.h"
#include "platform/spreadsheet/model/utf8.h"

namespace sheetapp {

int displayColumns(char32_t c) {
  // ASCII and ill-formed subparts skip the ICU lookup and count 1 each.
  if (c < 0x80 || c == spreadsheet::kIllFormed) return 1;  // ASCII is narrow or neutral
  switch (spreadsheet::icu::functions().getIntPropertyValue(static_cast<UChar32>(c),
                                                            UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
    case U_EA_AMBIGUOUS:
      return 2;
    default:
      return 1;
  }
}

int displayColumns(std::string_view utf8) {
  int columns = 0;
  std::size_t offset = 0;
  while (offset < utf8.size()) columns += displayColumns(spreadsheet::nextCodePoint(utf8, offset));
  return columns;
}

}  // namespace sheetapp
