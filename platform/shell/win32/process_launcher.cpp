#include <chrono>
#include <map>

#include "platform/shell/process_launcher.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {
namespace {

// One argument as CommandLineToArgvW and the C runtime read it back: quoted when it is empty
// or holds a blank or a quote, with backslashes doubled only where a quote follows them.
std::wstring quotedArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

std::wstring commandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line = quotedArgument(win32::wideOf(program));
  for (const auto& argument : arguments) line += L' ' + quotedArgument(win32::wideOf(argument));
  return line;
}

// This process's environment with `overrides` ("NAME=value") replacing or adding entries, as
// the block CreateProcessW takes (names compared without regard to case, as Windows does).
std::wstring environmentBlock(const std::vector<std::string>& overrides) {
  std::map<std::wstring, std::wstring> variables;
  auto keyOf = [](std::wstring name) {
    for (auto& c : name) c = static_cast<wchar_t>(::towupper(c));
    return name;
  };
  auto add = [&](const std::wstring& entry) {
    // "=C:=C:\..." entries keep the current folders of drives: their name starts with "=".
    const size_t cut = entry.find(L'=', 1);
    if (cut == std::wstring::npos) return;
    variables[keyOf(entry.substr(0, cut))] = entry;
  };
  if (wchar_t* own = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) add(entry);
    ::FreeEnvironmentStringsW(own);
  }
  for (const auto& o : overrides) add(win32::wideOf(o));
  std::wstring block;
  for (const auto& [key, entry] : variables) block += entry + L'\0';
  block += L'\0';
  return block;
}

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr DWORD kPollMilliseconds = 10;

}  // namespace

std::string systemProgram(const std::string& name) {
  wchar_t folder[MAX_PATH];
  const UINT size = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (size == 0 || size >= MAX_PATH) return name;
  return win32::utf8Of(std::wstring_view(folder, size)) + "\\" + name;
}

// No console window: the archivers of the packing step run unseen, and a program with
// windows of its own (explorer.exe) shows them as usual.
bool ProcessLauncher::startDetached(const std::string& program,
                                    const std::vector<std::string>& arguments) {
  std::wstring line = commandLine(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                        &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

ProcessResult ProcessLauncher::runAndWait(const ProcessRequest& request,
                                          const std::function<void()>& whileWaiting) {
  std::wstring line = commandLine(request.program, request.arguments);
  std::wstring environment = environmentBlock(request.environment);
  const std::wstring folder =
      request.workingFolder.empty() ? std::wstring() : request.workingFolder.wstring();

  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const Handle nothing(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                     0, nullptr));
  if (nothing.get() == INVALID_HANDLE_VALUE) return {};
  // A job holds the program and everything it starts, so a program that runs too long is
  // ended with its helpers.
  const Handle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job.get()) return {};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing.get();
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED,
                        environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup,
                        &started)) {
    return {ProcessEnd::NotStarted, -1};
  }
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  ::AssignProcessToJobObject(job.get(), process.get());
  ::ResumeThread(thread.get());

  // Real time, not the run's clock: the program runs in the real world.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(request.timeoutSeconds));
  for (;;) {
    if (::WaitForSingleObject(process.get(), kPollMilliseconds) == WAIT_OBJECT_0) {
      DWORD code = 0;
      if (!::GetExitCodeProcess(process.get(), &code)) return {ProcessEnd::Exited, -1};
      return {ProcessEnd::Exited, static_cast<int>(code)};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::TerminateJobObject(job.get(), 1);
      ::WaitForSingleObject(process.get(), INFINITE);
      return {ProcessEnd::TimedOut, -1};
    }
    if (whileWaiting) whileWaiting();
  }
}

}  // namespace platform
