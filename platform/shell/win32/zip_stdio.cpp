#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/shell/win32/wide_text.h"
#include "platform/shell/zip_stdio.h"

namespace platform::zip_stdio {

std::FILE* open(const void* path, bool create) {
  const std::wstring name = win32::longPathOf(static_cast<const wchar_t*>(path));
  // The C runtime's _wfopen has no "x" (create only where no file is): CREATE_NEW does it.
  // Reading shares everything, as the spreadsheet application's own opens do.
  const HANDLE handle =
      ::CreateFileW(name.c_str(), create ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                    create ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    create ? CREATE_NEW : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = win32::errnoFor(::GetLastError());
    return nullptr;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   (create ? _O_RDWR : _O_RDONLY) | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, create ? "w+b" : "rb");
  if (!file) ::_close(fd);
  return file;
}

std::int64_t tell(std::FILE* file) {
  return ::_ftelli64(file);
}

int seek(std::FILE* file, std::int64_t offset, int whence) {
  return ::_fseeki64(file, offset, whence);
}

}  // namespace platform::zip_stdio
