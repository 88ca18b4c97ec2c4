#include "app/gui/text_columns.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace gui {

namespace {

int columnsOf(UChar32 c) {
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
    case U_EA_AMBIGUOUS:  // a Chinese setting shows these full width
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

std::string padToColumns(std::string_view utf8, int columns) {
  std::string padded(utf8);
  const int missing = columns - displayColumns(utf8);
  if (missing > 0) padded.append(static_cast<std::size_t>(missing), ' ');
  return padded;
}

}  // namespace gui
