#include "run/platform_services.h"

#include <system_error>

#include "platform/shell/environment.h"
#include "platform/shell/host_entries.h"
#include "platform/shell/system_drives.h"
#include "platform/shell/utf8_path.h"

namespace workbench {

std::filesystem::path defaultDriveDFolder() {
  const auto home = platform::environmentVariable("HOME");
  return (home ? platform::pathFromUtf8(*home) : std::filesystem::path(".")) / "StocktakeDrive" /
         "D";
}

void mapDriveD(PlatformServices& platform,
               const std::optional<std::filesystem::path>& commandLineFolder) {
  std::filesystem::path folder;
  if (commandLineFolder) {
    folder = *commandLineFolder;
  } else if (const auto fromEnvironment = platform::environmentVariable("STOCKTAKE_DRIVE_D")) {
    folder = platform::pathFromUtf8(*fromEnvironment);
  } else if (platform::systemHasDriveLetters()) {
    // The store's PC has a drive D: of its own; paths on it need no mapping.
    platform.drives.setCurrentDrive('D');
    return;
  } else {
    // The default drive is ours to make; a named folder that is missing is a missing drive.
    folder = defaultDriveDFolder();
    std::error_code ignored;
    platform::host_entries::createFolders(folder, ignored);
  }
  platform.drives.map('D', std::filesystem::absolute(folder));
  platform.drives.setCurrentDrive('D');
}

}  // namespace workbench
