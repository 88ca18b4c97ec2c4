#include <fstream>
#include <string>
#include <system_error>

#include "platform/shell/environment.h"
#include "platform/shell/host_entries.h"
#include "platform/shell/utf8_path.h"
#include "run/platform_services.h"

namespace workbench {
namespace {

namespace fs = std::filesystem;

fs::path homeFolder() {
  const auto home = platform::environmentVariable("HOME");
  return home ? platform::pathFromUtf8(*home) : fs::current_path();
}

// An XDG base folder: the variable when it holds an absolute path, else its default.
fs::path xdgFolder(const char* variable, const char* defaultUnderHome) {
  const auto value = platform::environmentVariable(variable);
  if (value && value->front() == '/') return platform::pathFromUtf8(*value);
  return homeFolder() / defaultUnderHome;
}

// The desktop as the desktop environment names it (XDG_DESKTOP_DIR in user-dirs.dirs, where
// "$HOME/..." stands for the home folder), else ~/Desktop.
fs::path desktopFolder() {
  // A path-taking stream opens by the path's own (wide, on Windows) form.
  std::ifstream dirs(xdgFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  const std::string key = "XDG_DESKTOP_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) {
      return platform::pathFromUtf8(platform::utf8Of(homeFolder()) + value.substr(5));
    }
    if (!value.empty() && value.front() == '/') return platform::pathFromUtf8(value);
  }
  return homeFolder() / "Desktop";
}

}  // namespace

// The user's desktop and the program's own data folder, as the system or the desktop
// environment places them, read here beside the run's other platform services.
platform::UserFolders defaultUserFolders() {
  if (auto system = platform::systemUserFolders("stocktake-workbench")) {
    std::error_code ignored;
    platform::host_entries::createFolders(system->appData(), ignored);
    return *system;
  }
  const fs::path appData = xdgFolder("XDG_DATA_HOME", ".local/share") / "stocktake-workbench";
  // Like a program's own folder, it is there from the first start on.
  std::error_code ignored;
  platform::host_entries::createFolders(appData, ignored);
  return platform::UserFolders(desktopFolder(), appData);
}

}  // namespace workbench
