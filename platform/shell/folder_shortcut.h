#pragma once
// A link on the desktop that opens a folder: a Windows shell link (.lnk) on Windows, a
// freedesktop link (.desktop) elsewhere, each what the system's own desktop opens.

#include <string>
#include <string_view>

#include "platform/shell/file_system.h"

namespace platform {

#ifdef _WIN32
inline constexpr const char* kFolderShortcutExtension = ".lnk";
#else
inline constexpr const char* kFolderShortcutExtension = ".desktop";
#endif

// Writes the link `linkPath` (its name ends in kFolderShortcutExtension) that opens
// `folderPath`, shown as `name` with `description` as its tip; paths as FileSystem takes
// them. The link is written beside its place and then put there, so a failure leaves any
// earlier link as it was. Raises platform::Error as FileSystem does.
void writeFolderShortcut(const FileSystem& files, std::string_view linkPath,
                         std::string_view folderPath, const std::string& name,
                         const std::string& description);

}  // namespace platform
