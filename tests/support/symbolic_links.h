#pragma once
// Tests of how the program treats symbolic links need to make them. MinGW's std::filesystem
// cannot (and Windows lets only administrators or developer mode make them).

#include <string>

namespace stw_testing {

// Why this build cannot make symbolic links; empty where it can.
inline std::string symbolicLinksUnavailable() {
#ifdef _WIN32
  return "this Windows build cannot make symbolic links (MinGW's std::filesystem has no "
         "create_symlink, and Windows lets only administrators make them)";
#else
  return {};
#endif
}

}  // namespace stw_testing
