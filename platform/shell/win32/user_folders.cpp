/*
 * Finds the user's desktop and local application data folders through the shell, placing the
 * program's own folder under the latter.
 */
#include <shlobj.h>

#include "platform/shell/user_folders.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {
namespace {

std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  // KF_FLAG_CREATE makes the shell create a missing folder; the returned buffer is freed whether
  // or not the call succeeded.
  const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
  std::optional<std::filesystem::path> folder;
  if (SUCCEEDED(result) && path) folder = std::filesystem::path(path);
  ::CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::optional<UserFolders> systemUserFolders(const std::filesystem::path& programName) {
  const auto desktop = knownFolder(FOLDERID_Desktop);
  const auto localAppData = knownFolder(FOLDERID_LocalAppData);
  if (!desktop || !localAppData) return std::nullopt;
  return UserFolders(*desktop, *localAppData / programName);
}

}  // namespace platform
