#include "platform/shell/system_error_text.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

// std::filesystem reports Win32 errors in the system category and the C runtime's in the
// generic one.
std::string systemErrorCause(const std::error_code& error) {
  if (error.category() == std::system_category()) {
    return win32::errorCause(static_cast<DWORD>(error.value()));
  }
  return systemErrorCause(error.value());
}

}  // namespace platform
