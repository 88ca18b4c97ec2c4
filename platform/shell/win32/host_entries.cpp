/*
 * Queries and changes file-system entries through the wide Win32 calls on each path's long form,
 * turning GetLastError into system-category error codes. entryKind, isReadOnly and fileSize look
 * at the entry itself, so a link counts as a link, while isFolder and isFile follow a link by
 * opening what it leads to. The changing calls return true on success and fill `error` only on a
 * failure that counts, leaving it untouched otherwise.
 */
#include "platform/shell/host_entries.h"
#include "platform/shell/win32/wide_text.h"

namespace platform::host_entries {
namespace fs = std::filesystem;
namespace {

std::error_code lastError() {
  // Must run right after the failing call, before another Win32 call replaces the thread's last
  // error.
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

bool succeeded(BOOL done, std::error_code& error) {
  if (!done) error = lastError();
  return done;
}

DWORD attributesOf(const fs::path& path) {
  // Does not follow links; INVALID_FILE_ATTRIBUTES when nothing is there or it cannot be read.
  return ::GetFileAttributesW(win32::longPathOf(path).c_str());
}

// Where a link leads, by opening it: the attributes of what it names.
DWORD attributesFollowingLinks(const fs::path& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return attributes;
  }
  // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the link, backup semantics allow a
  // folder, and full sharing lets an entry held by other programs still be read.
  const HANDLE handle = ::CreateFileW(win32::longPathOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool seen = ::GetFileInformationByHandle(handle, &info);
  ::CloseHandle(handle);
  return seen ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

EntryKind entryKind(const fs::path& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::Missing;
  // Checked before the folder bit, so a link to a folder, which carries both bits, counts as a
  // Link.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
  return EntryKind::File;
}

bool isFolder(const fs::path& path) {
  const DWORD attributes = attributesFollowingLinks(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const fs::path& path) {
  const DWORD attributes = attributesFollowingLinks(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool isFile(const fs::path& path, std::error_code& error) {
  if (isFile(path)) return true;
  const DWORD attributes = attributesOf(path);
  // A link that is there but cannot be opened: not one to nothing.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      attributesFollowingLinks(path) == INVALID_FILE_ATTRIBUTES) {
    const DWORD cause = ::GetLastError();
    // Not found means the link leads nowhere, which is a plain false and not an error.
    if (cause != ERROR_FILE_NOT_FOUND && cause != ERROR_PATH_NOT_FOUND) {
      error = {static_cast<int>(cause), std::system_category()};
    }
  }
  return false;
}

std::vector<fs::path> folderEntries(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> entries;
  WIN32_FIND_DATAW found{};
  // FindExInfoBasic leaves out short 8.3 names; entries are joined to `folder` as given, not to
  // its long form.
  const std::wstring pattern = win32::longPathOf(folder) + L"\\*";
  const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    error = lastError();
    return entries;
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") entries.push_back(folder / found.cFileName);
  } while (::FindNextFileW(search, &found));
  // Any failure of FindNextFileW ends the loop, but only ERROR_NO_MORE_FILES is the normal end; on
  // any other failure the entries found so far are still returned.
  if (::GetLastError() != ERROR_NO_MORE_FILES) error = lastError();
  ::FindClose(search);
  return entries;
}

bool createFolder(const fs::path& folder, std::error_code& error) {
  if (::CreateDirectoryW(win32::longPathOf(folder).c_str(), nullptr)) return true;
  // An entry already there gives false without an error, which createFolders then checks.
  if (::GetLastError() != ERROR_ALREADY_EXISTS) error = lastError();
  return false;
}

bool createFolders(const fs::path& folder, std::error_code& error) {
  if (isFolder(folder)) return true;
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !createFolders(parent, error)) return false;
  // Also true when creation found the folder already there, as when it appeared after the first
  // check.
  return createFolder(folder, error) || (!error && isFolder(folder));
}

bool remove(const fs::path& path, std::error_code& error) {
  const std::wstring name = win32::longPathOf(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // nothing there
  // A link to a folder is removed as a folder, without touching what it leads to.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return succeeded(::RemoveDirectoryW(name.c_str()), error);
  }
  return succeeded(::DeleteFileW(name.c_str()), error);
}

bool rename(const fs::path& from, const fs::path& to, std::error_code& error) {
  // With flags 0 the move fails when `to` exists and does not copy between volumes.
  return succeeded(::MoveFileExW(win32::longPathOf(from).c_str(), win32::longPathOf(to).c_str(), 0),
                   error);
}

bool copyFile(const fs::path& from, const fs::path& to, std::error_code& error) {
  // FALSE lets an existing `to` be overwritten.
  return succeeded(
      ::CopyFileW(win32::longPathOf(from).c_str(), win32::longPathOf(to).c_str(), FALSE), error);
}

std::optional<std::uintmax_t> fileSize(const fs::path& file) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(win32::longPathOf(file).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  // The size comes in two 32-bit halves, so high 1 and low 5 give 4294967301.
  return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool isReadOnly(const fs::path& path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

void makeWritable(const fs::path& path) {
  const std::wstring name = win32::longPathOf(path);
  // Only the read-only bit is cleared and the other attributes are kept; a missing entry is left
  // alone, and a failed change is not reported.
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace platform::host_entries
