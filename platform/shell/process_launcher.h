#pragma once
// Starts another program and returns at once: it is never waited for and its exit code is
// never read. Only programs the run starts itself are ever ended; other processes are left
// alone.

#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` (looked up on PATH) with `arguments`; false when it could not be started.
  virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments);
};

}  // namespace platform
