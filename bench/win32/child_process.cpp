#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/child_process.h"
#include "platform/shell/utf8_path.h"
#include "platform/shell/win32/wide_text.h"

namespace bench {
namespace {

// Each argument quoted as the C runtime's argument parser reads it back: backslashes doubled
// only before a quote, quotes escaped.
std::wstring commandLineOf(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const auto& argument : arguments) {
    const std::wstring wide = platform::win32::wideOf(argument);
    line += line.empty() ? L"\"" : L" \"";
    size_t backslashes = 0;
    for (const wchar_t c : wide) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

double seconds(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return ticks.QuadPart / 1e7;  // 100 ns ticks
}

// Keeps the largest CPU time and peak memory the system reports of `process` so far.
void sample(HANDLE process, Figures& figures) {
  FILETIME created, exited, kernel, user;
  if (::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    figures.cpu = std::max(figures.cpu, seconds(kernel) + seconds(user));
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (::GetProcessMemoryInfo(process, &memory, sizeof memory)) {
    figures.peakMiB = std::max(figures.peakMiB, memory.PeakWorkingSetSize / 1048576.0);
  }
}

}  // namespace

// HOME has no meaning to the program on Windows (its folders come from the shell), so `home`
// is not passed on.
Figures runProcess(const std::vector<std::string>& arguments, const std::filesystem::path&,
                   const std::filesystem::path& logFile) {
  std::fflush(stdout);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  // Shared for writing: the last child's copy of the handle may outlive it for a moment.
  const HANDLE log =
      ::CreateFileW(logFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = startup.hStdError = log;
  std::wstring line = commandLineOf(arguments);
  PROCESS_INFORMATION started{};
  Figures figures;
  const auto start = std::chrono::steady_clock::now();
  if (log == INVALID_HANDLE_VALUE ||
      !::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &started)) {
    std::fprintf(stderr, "cannot start %s: Windows error %lu\n", arguments.at(0).c_str(),
                 ::GetLastError());
    figures.exitCode = 127;
  } else {
    // Wine gives another process's times and memory only while it runs, Windows also after
    // it ended: taken every few milliseconds, and once more at the end.
    constexpr DWORD kSampleMilliseconds = 5;
    bool running = true;
    while (running) {
      running = ::WaitForSingleObject(started.hProcess, kSampleMilliseconds) == WAIT_TIMEOUT;
      if (!running) {
        figures.wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
      sample(started.hProcess, figures);
    }
    DWORD code = 0;
    ::GetExitCodeProcess(started.hProcess, &code);
    figures.exitCode = static_cast<int>(code);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
  }
  if (log != INVALID_HANDLE_VALUE) ::CloseHandle(log);
  return figures;
}

// No fork: this program again, told by `childArguments` which work to do.
Figures runInChild(const std::function<int()>&, const std::vector<std::string>& childArguments) {
  std::vector<std::string> arguments{platform::utf8Of(thisProgram())};
  arguments.insert(arguments.end(), childArguments.begin(), childArguments.end());
  return runProcess(arguments, {}, std::filesystem::temp_directory_path() / "stw-bench-child.log");
}

std::filesystem::path thisProgram() {
  std::wstring name(32768, L'\0');  // the longest name Windows has
  name.resize(::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
  return name;
}

}  // namespace bench
