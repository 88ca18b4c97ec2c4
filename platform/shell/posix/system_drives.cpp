/*
 * POSIX has no drive letters of its own, so every letter answers none and the check answers false.
 */
#include "platform/shell/system_drives.h"

namespace platform {

std::optional<std::filesystem::path> systemDriveRoot(char) {
  return std::nullopt;
}

bool systemHasDriveLetters() {
  return false;
}

}  // namespace platform
