#include "platform/shell/win32/shell_open.h"

#include "platform/error.h"
#include "platform/shell/win32/wide_text.h"
// shellapi.h needs windows.h (through wide_text.h) first.
#include <shellapi.h>

namespace platform::win32 {
namespace {

bool isWebAddress(std::string_view target) {
  return target.starts_with("http://") || target.starts_with("https://");
}

}  // namespace

bool openWithSystem(const FileSystem& files, std::string_view target) {
  std::wstring what;
  if (isWebAddress(target)) {
    what = wideOf(target);
  } else {
    try {
      // The shell takes plain paths only, never the "\\?\" form.
      what = files.hostPath(target).make_preferred().wstring();
    } catch (const Error&) {
      return false;
    }
    if (::GetFileAttributesW(longPathOf(what).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  }
  // Above 32 is success; the rest are the shell's own error values.
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", what.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace platform::win32
