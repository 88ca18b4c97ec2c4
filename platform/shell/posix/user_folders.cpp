/*
 * On POSIX the system names no folders, so the answer is always none and the name is unused.
 */
#include "platform/shell/user_folders.h"

namespace platform {

std::optional<UserFolders> systemUserFolders(const std::filesystem::path&) {
  return std::nullopt;
}

}  // namespace platform
