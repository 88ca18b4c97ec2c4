/*
 * Rewrites a name so that every byte outside a well-formed UTF-8 sequence becomes "%XX", by
 * running it through an iconv UTF-8 to UTF-8 conversion that stops at each bad byte. "a\xFFb"
 * gives "a%FFb"; an empty name gives an empty result.
 */
#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "platform/shell/folder_tree.h"

namespace platform {

std::string escapedUtf8Name(const std::string& name) {
  // glibc's UTF-8 decoder refuses what strict readers refuse: stray continuation bytes,
  // overlong forms, surrogates and cut-off sequences.
  const iconv_t check = iconv_open("UTF-8", "UTF-8");
  // When no converter can be opened, the name is returned as it is.
  if (check == reinterpret_cast<iconv_t>(-1)) return name;
  std::string out(name.size(), '\0');
  std::string result;
  char* in = const_cast<char*>(name.data());
  std::size_t inLeft = name.size();
  while (inLeft > 0) {
    char* outStart = out.data();
    std::size_t outLeft = out.size();
    const std::size_t converted = iconv(check, &in, &inLeft, &outStart, &outLeft);
    result.append(out.data(), out.size() - outLeft);
    // A full output buffer (E2BIG) is kept in the result and the loop goes on; any other failure
    // leaves `in` at the bad byte.
    if (converted != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(*in));
    result += escape;
    ++in;
    --inLeft;
    // Resets the converter's shift state after the skipped byte.
    iconv(check, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(check);
  return result;
}

}  // namespace platform
