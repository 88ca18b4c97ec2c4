#include <cstdio>

#include "platform/shell/folder_tree.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

namespace {

// The length of the UTF-8 sequence at the start of `rest` that Windows' strict decoder takes
// (it refuses stray continuation bytes, overlong forms, surrogates and cut-off sequences); 0
// when none does.
size_t validSequenceLength(std::string_view rest) {
  for (size_t length = 1; length <= 4 && length <= rest.size(); ++length) {
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, rest.data(), static_cast<int>(length),
                              nullptr, 0) > 0) {
      return length;
    }
  }
  return 0;
}

}  // namespace

std::string escapedUtf8Name(const std::string& name) {
  std::string result;
  std::string_view rest = name;
  while (!rest.empty()) {
    const size_t length = validSequenceLength(rest);
    if (length > 0) {
      result.append(rest.substr(0, length));
      rest.remove_prefix(length);
      continue;
    }
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(rest.front()));
    result += escape;
    rest.remove_prefix(1);
  }
  return result;
}

}  // namespace platform
