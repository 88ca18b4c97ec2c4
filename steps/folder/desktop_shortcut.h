#pragma once
// The desktop link to the stocktake folder: a freedesktop ".desktop" file on the user's
// desktop named after the folder, which opens the folder.

#include <string>

namespace workbench {
class Workbench;
}

namespace workspace {

inline constexpr const char* kLinkExtension = ".desktop";

// Reports its own outcome (log entry and message box); never raises.
void 创建文件夹快捷方式(workbench::Workbench& run, const std::string& rootPath);

}  // namespace workspace
