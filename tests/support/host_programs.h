#pragma once
// The Linux programs that tests use as independent readers and writers (python3 with xlrd,
// xlwt and openpyxl, LibreOffice, unzip), started through the shell. A test binary built for
// Windows runs under Wine, where it cannot start them: there hostProgramsUnavailable() says
// why, and every test that needs one skips with that reason.

#include <cstdio>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace stw_testing {

// Empty where the host's programs can be started; else why not, for the skip message.
inline std::string hostProgramsUnavailable() {
#ifdef _WIN32
  return "a Windows build under Wine cannot start the host's Linux programs (python3, "
         "LibreOffice, unzip) that read and write the files independently";
#else
  return {};
#endif
}

// The text quoted for the POSIX shell.
inline std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct CommandResult {
  int exitStatus = -1;  // -1 when it did not exit by itself (or could not start)
  std::string output;   // its standard output
};

// Runs a POSIX shell command line; nullopt where host programs are unavailable.
inline std::optional<CommandResult> runShellCommand(const std::string& command) {
#ifdef _WIN32
  (void)command;
  return std::nullopt;
#else
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return CommandResult{};
  CommandResult result;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
#endif
}

// Whether /usr/bin/python3 can import `module` (never where host programs are unavailable).
inline bool pythonCanImport(const std::string& module) {
  const auto result =
      runShellCommand("/usr/bin/python3 -c " + shellQuoted("import " + module) + " 2>/dev/null");
  return result && result->exitStatus == 0;
}

// Why a test that needs /usr/bin/python3 with `module` cannot run here; empty when it can.
inline std::string missingPythonModule(const std::string& module) {
  if (const auto why = hostProgramsUnavailable(); !why.empty()) return why;
  if (!pythonCanImport(module)) {
    return "/usr/bin/python3 cannot import " + module + " (install python3-" + module + ")";
  }
  return {};
}

// Why a test that needs LibreOffice's soffice cannot run here; empty when it can.
inline std::string missingLibreOffice() {
  if (const auto why = hostProgramsUnavailable(); !why.empty()) return why;
  const auto found = runShellCommand("command -v soffice >/dev/null 2>&1");
  if (!found || found->exitStatus != 0) return "LibreOffice (soffice) is not installed";
  return {};
}

}  // namespace stw_testing
