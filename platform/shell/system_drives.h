#pragma once
// The drives the system itself has, for a drive letter DriveMap has no folder for: none on
// POSIX (every drive there is a mapped folder), the real drive on Windows (D: of a store's PC).

#include <filesystem>
#include <optional>

namespace platform {

// The root folder of the system's drive `letter` ("D:\"), when the system has that drive.
std::optional<std::filesystem::path> systemDriveRoot(char letter);

// Whether drive letters are the system's own (Windows): a letter without a mapped folder is
// then the real drive, so drive D: needs no folder by default.
bool systemHasDriveLetters();

}  // namespace platform
