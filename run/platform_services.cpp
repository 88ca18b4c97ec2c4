#include "run/platform_services.h"

#include <cstdlib>
#include <system_error>

namespace workbench {

std::filesystem::path defaultDriveDFolder() {
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / "StocktakeDrive" / "D";
}

void mapDriveD(PlatformServices& platform,
               const std::optional<std::filesystem::path>& commandLineFolder) {
  std::filesystem::path folder;
  if (commandLineFolder) {
    folder = *commandLineFolder;
  } else if (const char* fromEnvironment = std::getenv("STOCKTAKE_DRIVE_D");
             fromEnvironment && *fromEnvironment) {
    folder = fromEnvironment;
  } else {
    // The default drive is ours to make; a named folder that is missing is a missing drive.
    folder = defaultDriveDFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  platform.drives.map('D', std::filesystem::absolute(folder));
  platform.drives.setCurrentDrive('D');
}

}  // namespace workbench
