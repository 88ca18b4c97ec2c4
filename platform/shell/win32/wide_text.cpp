/*
 * Converts between UTF-8 and UTF-16, builds the extended-length path form the Win32 W functions
 * accept, and turns GetLastError values into the program's message text, its own error numbers and
 * C runtime errno values. Each conversion first asks the API for the needed size, then converts
 * into a buffer of exactly that length. The three error mappings are independent switches over the
 * same Win32 codes.
 */
#include "platform/shell/win32/wide_text.h"

#include <cerrno>

#include "platform/error.h"

namespace platform::win32 {

std::wstring wideOf(std::string_view utf8) {
  // With a zero length the conversion API fails, so empty text is answered before calling it.
  if (utf8.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // Lengths are passed explicitly, so no terminator is counted and the string holds exactly the
  // converted characters.
  std::wstring wide(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
  return text;
}

std::wstring longPathOf(const std::filesystem::path& path) {
  std::error_code ignored;
  std::wstring full = std::filesystem::absolute(path, ignored).make_preferred().wstring();
  // Example: C:\a\b becomes \\?\C:\a\b, \\server\share\x becomes \\?\UNC\server\share\x, and a
  // path already in the long form is kept as it is.
  if (full.starts_with(L"\\\\?\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string errorCause(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "没有访问权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return "文件正被使用";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "磁盘空间不足";
    case ERROR_WRITE_PROTECT:
      return "磁盘为只读";
    case ERROR_FILE_NOT_FOUND:
      return "找不到文件";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return "路径中有一段不是文件夹";
    case ERROR_FILENAME_EXCED_RANGE:
      return "文件名太长";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "文件已存在";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "打开的文件太多";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "内存不足";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "符号链接过多或成环";
    default:
      // Codes not listed fall back to a generic message followed by the decimal code.
      return "系统错误 " + std::to_string(error);
  }
}

int errorNumberFor(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_USER_MAPPED_FILE:
      return error_number::kPermissionDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return error_number::kPathNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
      return error_number::kFileExists;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return error_number::kDiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
      return error_number::kBadFileNameOrNumber;
    default:
      // Unlisted codes map to the general file-access number; sharing and lock violations count as
      // permission denied here.
      return error_number::kPathFileAccess;
  }
}

int errnoFor(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      // Codes not listed become EIO, so callers reporting errno always get a defined value.
      return EIO;
  }
}

}  // namespace platform::win32
