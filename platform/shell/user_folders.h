#pragma once
// The per-user folders the program writes to outside drive D:: the desktop (for the
// stocktake folder's link) and the program's own data folder (the run log before step 1).

#include <filesystem>

namespace platform {

class UserFolders {
 public:
  // The desktop as the desktop environment reports it (XDG), and the per-user application
  // data folder of this program ("~/.local/share/stocktake-workbench"), created when missing.
  // Defined with the program (app/default_user_folders.cpp), which asks Qt, so that the shell
  // library and the engine built on it stay free of Qt.
  UserFolders();
  // Fixed folders (tests).
  UserFolders(std::filesystem::path desktop, std::filesystem::path appData)
      : desktop_(std::move(desktop)), appData_(std::move(appData)) {}

  const std::filesystem::path& desktop() const { return desktop_; }
  const std::filesystem::path& appData() const { return appData_; }

 private:
  std::filesystem::path desktop_;
  std::filesystem::path appData_;
};

}  // namespace platform
