#include "platform/shell/file_in_use.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

// The spreadsheet application holds a workbook it has open without sharing its writing: an
// open for reading and writing that shares everything still fails then.
bool isHeldByAnotherProgram(const std::filesystem::path& hostPath) {
  const HANDLE handle =
      ::CreateFileW(win32::longPathOf(hostPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return false;
  }
  const DWORD error = ::GetLastError();
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

}  // namespace platform
