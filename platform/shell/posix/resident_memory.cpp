/*
 * Reads this process's resident memory from the VmRSS line of /proc/self/status.
 */
#include "platform/shell/resident_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // strtol skips the spaces after the six-character "VmRSS:" prefix and stops at " kB", so
    // "VmRSS:   1234 kB" gives 1234.
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  // Also reached when the file cannot be opened, because getline then fails at once.
  return -1;
}

}  // namespace platform
