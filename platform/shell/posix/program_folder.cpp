/*
 * Reads the /proc/self/exe link and returns the folder holding the program file; any read error
 * gives an empty path.
 */
#include "platform/shell/program_folder.h"

namespace platform {

std::filesystem::path programFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace platform
