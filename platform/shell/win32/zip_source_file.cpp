/*
 * Opens a file for packing into a zip archive, records its modification time, size, read-only
 * state and a Unix mode, and reads it in chunks. A failed open or information query leaves the
 * object unopened with a failure cause; read stores a cause and returns -1 on error.
 */
#include <sys/stat.h>

#include "platform/shell/win32/wide_text.h"
#include "platform/shell/zip_source_file.h"

namespace platform {
namespace {

// Seconds between 1601 (FILETIME) and 1970.
constexpr std::int64_t kFileTimeTo1970Seconds = 11644473600LL;

std::time_t secondsSince1970(const FILETIME& time) {
  const std::int64_t ticks =
      (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // FILETIME counts 100-nanosecond ticks, so dividing by 10,000,000 gives seconds since 1601
  // before shifting to 1970.
  return static_cast<std::time_t>(ticks / 10'000'000 - kFileTimeTo1970Seconds);
}

}  // namespace

// Opened with all sharing, so an export the spreadsheet application has open is still packed.
ZipSourceFile::ZipSourceFile(const std::filesystem::path& host) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target.
  const HANDLE handle = ::CreateFileW(
      win32::longPathOf(host).c_str(), GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    cause_ = win32::errorCause(::GetLastError());
    return;
  }
  // Stored before the query so the destructor closes it even when the query fails.
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) {
    cause_ = win32::errorCause(::GetLastError());
    return;
  }
  modified = secondsSince1970(info.ftLastWriteTime);
  readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  unixMode = S_IFREG | (readOnly ? 0444 : 0644);
  size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  opened_ = true;
}

ZipSourceFile::~ZipSourceFile() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

long ZipSourceFile::read(char* buffer, std::size_t bytes) {
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, static_cast<DWORD>(bytes), &got,
                  nullptr)) {
    cause_ = win32::errorCause(::GetLastError());
    return -1;
  }
  return static_cast<long>(got);
}

}  // namespace platform
