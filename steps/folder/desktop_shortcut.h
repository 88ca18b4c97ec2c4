#pragma once
// The desktop link to the stocktake folder, on the user's desktop and named after the
// folder, which opens the folder: a ".lnk" on Windows, a freedesktop ".desktop" elsewhere.

#include <string>

#include "platform/shell/folder_shortcut.h"

namespace workbench {
class Workbench;
}

namespace workspace {

inline constexpr const char* kLinkExtension = platform::kFolderShortcutExtension;

// Reports its own outcome (log entry and message box); never raises.
void 创建文件夹快捷方式(workbench::Workbench& run, const std::string& rootPath);

}  // namespace workspace
