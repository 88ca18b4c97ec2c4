#include "platform/shell/environment.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

std::optional<std::string> environmentVariable(const char* name) {
  const std::wstring wideName = win32::wideOf(name);
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD size =
        ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (size == 0) return std::nullopt;  // unset, or set to nothing
    if (size < value.size()) {
      value.resize(size);
      return win32::utf8Of(value);
    }
    value.resize(size);  // too small: `size` counts the closing zero
  }
}

}  // namespace platform
