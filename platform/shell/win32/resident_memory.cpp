#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include "platform/shell/resident_memory.h"

namespace platform {

// The working set is Windows' resident set.
long residentKilobytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<long>(counters.WorkingSetSize / 1024);
}

}  // namespace platform
