#include "platform/shell/host_files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/shell/win32/wide_text.h"

namespace platform::host_files {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Seconds between 1601 (FILETIME) and 1970, in 100-nanosecond steps.
constexpr std::int64_t kFileTimeTo1970 = 116444736000000000LL;

std::error_code lastError() {
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

// A C runtime descriptor that owns `handle` (closed by _close).
int descriptorOf(HANDLE handle, int flags, std::error_code& error) {
  if (handle == INVALID_HANDLE_VALUE) {
    error = lastError();
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    error = {errno, std::generic_category()};
    ::CloseHandle(handle);
  }
  return fd;
}

// Appending through FILE_APPEND_DATA puts every write at the end, even with other writers.
HANDLE openAppending(const std::filesystem::path& file, DWORD disposition, DWORD share) {
  return ::CreateFileW(win32::longPathOf(file).c_str(), FILE_APPEND_DATA | SYNCHRONIZE, share,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::int64_t nanosecondsSince1970(const FILETIME& time) {
  const std::int64_t ticks =
      (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (ticks - kFileTimeTo1970) * 100;
}

}  // namespace

int openForAppend(const std::filesystem::path& file, std::error_code& error) {
  return descriptorOf(openAppending(file, OPEN_ALWAYS, kShareAll), _O_WRONLY | _O_APPEND, error);
}

int openExistingForAppend(const std::filesystem::path& file) {
  // Refused with a sharing violation when another program holds the file without sharing
  // its writing: the caller then takes the path with all the checks.
  std::error_code ignored;
  return descriptorOf(openAppending(file, OPEN_EXISTING, kShareAll), _O_WRONLY | _O_APPEND,
                      ignored);
}

int createForWriting(const std::filesystem::path& file, std::error_code& error) {
  const HANDLE handle = ::CreateFileW(win32::longPathOf(file).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return descriptorOf(handle, _O_WRONLY, error);
}

bool writeAll(int fd, std::string_view bytes, std::error_code& error) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) {
      error = lastError();
      return false;
    }
    done += written;
  }
  return true;
}

bool close(int fd, std::error_code& error) {
  if (::_close(fd) == 0) return true;
  error = {errno, std::generic_category()};
  return false;
}

void markExecutable(int) {}  // Windows runs a file by its name's ending, not by a mode.

bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
             std::error_code& error) {
  // One rename over the target, flushed before it returns: the target is either the earlier
  // file or the new one, never a mix, also after a power cut.
  if (::MoveFileExW(win32::longPathOf(from).c_str(), win32::longPathOf(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  error = lastError();
  return false;
}

bool canOpenExclusively(const std::filesystem::path& file) {
  const HANDLE handle = ::CreateFileW(win32::longPathOf(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

int errorNumberFor(const std::error_code& error) {
  if (error.category() == std::system_category()) {
    return win32::errorNumberFor(static_cast<DWORD>(error.value()));
  }
  if (error.category() != std::generic_category()) return error_number::kPathFileAccess;
  return errorNumberForErrno(error.value());
}

std::optional<FolderStamp> folderStamp(const std::filesystem::path& folder) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder; nothing is read or locked.
  const HANDLE handle =
      ::CreateFileW(win32::longPathOf(folder).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool seen = ::GetFileInformationByHandle(handle, &info);
  ::CloseHandle(handle);
  if (!seen) return std::nullopt;
  const std::int64_t modified = nanosecondsSince1970(info.ftLastWriteTime);
  // NTFS keeps 100-nanosecond stamps; FAT's come in whole (even) seconds.
  return FolderStamp{info.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                     modified, modified, modified % 1'000'000'000 != 0};
}

}  // namespace platform::host_files
