#pragma once
// Starts other programs. startDetached returns at once and never waits; runAndWait waits a
// bounded time for a program whose output the caller needs. Only programs the run starts
// itself are ever ended; other processes are left alone.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// How a program started by runAndWait ended.
enum class ProcessEnd {
  Exited,      // it ended by itself; exitCode holds its status
  TimedOut,    // it ran longer than allowed and was ended
  NotStarted,  // it is not installed (not on PATH) or could not be started
};

struct ProcessResult {
  ProcessEnd end = ProcessEnd::NotStarted;
  int exitCode = -1;  // -1 unless Exited normally
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` (looked up on PATH) with `arguments`; false when it could not be started.
  virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments);

  // Starts `program` (looked up on PATH) with `arguments` as separate words, never through a
  // shell, in `workingFolder`, with no input and its output discarded, and waits for it up to
  // `timeoutSeconds` of real time, calling `whileWaiting` every few milliseconds meanwhile. A
  // program still running then is ended with everything it started. A program that is not
  // installed is reported at once.
  virtual ProcessResult runAndWait(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::filesystem::path& workingFolder,
                                   double timeoutSeconds,
                                   const std::function<void()>& whileWaiting);
};

}  // namespace platform
