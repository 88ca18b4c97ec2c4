#pragma once
// The per-user folders the program writes to outside drive D:: the desktop (for the
// stocktake folder's link) and the program's own data folder (the run log before step 1).

#include <filesystem>
#include <optional>

namespace platform {

class UserFolders {
 public:
  // The program asks the desktop environment for them when it starts; tests give temporary
  // ones.
  UserFolders(std::filesystem::path desktop, std::filesystem::path appData)
      : desktop_(std::move(desktop)), appData_(std::move(appData)) {}

  const std::filesystem::path& desktop() const { return desktop_; }
  const std::filesystem::path& appData() const { return appData_; }

 private:
  std::filesystem::path desktop_;
  std::filesystem::path appData_;
};

// The folders as the system itself names them: on Windows the user's desktop and
// %LOCALAPPDATA%\<programName> (SHGetKnownFolderPath); none on POSIX, where the desktop
// environment's settings say (run/default_user_folders.cpp).
std::optional<UserFolders> systemUserFolders(const std::filesystem::path& programName);

}  // namespace platform
