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

// A program to run and wait for.
struct ProcessRequest {
  std::string program;                   // looked up on PATH
  std::vector<std::string> arguments;    // each one word, as given
  std::filesystem::path workingFolder;   // empty: the program's own
  std::vector<std::string> environment;  // "NAME=value", set on top of the program's own
  double timeoutSeconds = 5;
};

// A program the system itself ships, as ProcessRequest::program takes it: on Windows its full
// path in the system folder, so that no program of that name in the current or the program's
// own folder is started in its place; elsewhere its name, looked up on PATH.
std::string systemProgram(const std::string& name);

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` (looked up on PATH) with `arguments`; false when it could not be started.
  virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments);

  // Starts the request's program, never through a shell, with no input and its output
  // discarded, and waits for it up to `timeoutSeconds` of real time, calling `whileWaiting`
  // every few milliseconds meanwhile. A program still running then is ended with everything
  // it started. A program that is not installed is reported at once.
  virtual ProcessResult runAndWait(const ProcessRequest& request,
                                   const std::function<void()>& whileWaiting);
};

}  // namespace platform
