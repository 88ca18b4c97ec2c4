/*
 * Maps a drive letter to its root, such as 'D' to D:\, when a volume answers there.
 */
#include "platform/shell/system_drives.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

std::optional<std::filesystem::path> systemDriveRoot(char letter) {
  const std::wstring root{static_cast<wchar_t>(letter), L':', L'\\'};
  if (::GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) return std::nullopt;
  return std::filesystem::path(root);
}

bool systemHasDriveLetters() {
  return true;
}

}  // namespace platform
