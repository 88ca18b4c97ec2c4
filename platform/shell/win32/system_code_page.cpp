/*
 * Converts UTF-8 text to the system ANSI code page, refusing text that the code page cannot hold
 * exactly.
 */
#include "platform/shell/system_code_page.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

std::optional<std::string> inSystemCodePage(std::string_view utf8) {
  const std::wstring wide = win32::wideOf(utf8);
  if (wide.empty()) return std::string();
  BOOL lossy = FALSE;
  const int size =
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                            static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  // WC_NO_BEST_FIT_CHARS with the lossy flag rejects any character that would be replaced rather
  // than kept.
  if (size <= 0 || lossy) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace platform
