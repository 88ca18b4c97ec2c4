#include "platform/spreadsheet/semantics/display_columns.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace sheetapp {
namespace {

int columnsOf(UChar32 c) {
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
    case U_EA_AMBIGUOUS:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

int displayColumns(std::string_view utf8) {
  int columns = 0;
  int32_t offset = 0;
  const auto length = static_cast<int32_t>(utf8.size());
  while (offset < length) {
    UChar32 c;
    U8_NEXT(utf8.data(), offset, length, c);
    columns += c < 0 ? 1 : columnsOf(c);
  }
  return columns;
}

}  // namespace sheetapp
