#include "platform/shell/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

namespace platform {
namespace {

// argv for execvp; the words must outlive it.
std::vector<char*> argumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Waits for `child` and reads whether its exec failed: the report pipe closes on a
// successful exec, and a byte on it means exec (or the set-up before it) failed.
bool execFailed(int reportReadEnd) {
  char failed = 0;
  ssize_t got;
  do {
    got = ::read(reportReadEnd, &failed, 1);
  } while (got < 0 && errno == EINTR);
  ::close(reportReadEnd);
  return got == 1;
}

// This process's environment with `overrides` ("NAME=value") replacing or adding entries.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> variables;
  auto overridden = [&](std::string_view entry) {
    for (const auto& o : overrides) {
      const auto name = o.substr(0, o.find('=') + 1);
      if (entry.substr(0, name.size()) == name) return true;
    }
    return false;
  };
  for (char** entry = environ; entry && *entry; ++entry) {
    if (!overridden(*entry)) variables.emplace_back(*entry);
  }
  variables.insert(variables.end(), overrides.begin(), overrides.end());
  return variables;
}

constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

std::string systemProgram(const std::string& name) {
  return name;
}

bool ProcessLauncher::startDetached(const std::string& program,
                                    const std::vector<std::string>& arguments) {
  // Everything the child needs is prepared before fork: only exec-safe calls follow it.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  auto argv = argumentVector(words);

  int reportPipe[2];
  if (::pipe2(reportPipe, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(reportPipe[0]);
    ::close(reportPipe[1]);
    return false;
  }
  if (child == 0) {
    // A second fork leaves the program to init, so it is never waited for nor left a zombie.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    ::execvp(argv[0], argv.data());
    const char failed = 1;
    (void)!::write(reportPipe[1], &failed, 1);
    ::_exit(127);
  }
  ::close(reportPipe[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const bool failed = execFailed(reportPipe[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !failed;
}

ProcessResult ProcessLauncher::runAndWait(const ProcessRequest& request,
                                          const std::function<void()>& whileWaiting) {
  // Everything the child needs is prepared before fork: only exec-safe calls follow it.
  std::vector<std::string> words{request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  auto argv = argumentVector(words);
  auto variables = environmentWith(request.environment);
  auto envp = argumentVector(variables);
  const std::string folder = request.workingFolder.string();

  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) return {};
  int reportPipe[2];
  if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
    ::close(nothing);
    return {};
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(nothing);
    ::close(reportPipe[0]);
    ::close(reportPipe[1]);
    return {};
  }
  if (child == 0) {
    // Its own process group, so that a program that runs too long is ended with its helpers.
    ::setpgid(0, 0);
    const bool ready = ::dup2(nothing, 0) == 0 && ::dup2(nothing, 1) == 1 &&
                       ::dup2(nothing, 2) == 2 && (folder.empty() || ::chdir(folder.c_str()) == 0);
    if (ready) ::execvpe(argv[0], argv.data(), envp.data());
    const char failed = 1;
    (void)!::write(reportPipe[1], &failed, 1);
    ::_exit(127);
  }
  ::close(nothing);
  ::close(reportPipe[1]);
  if (execFailed(reportPipe[0])) {
    ::waitpid(child, nullptr, 0);
    return {ProcessEnd::NotStarted, -1};
  }

  // Real time, not the run's clock: the program runs in the real world.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(request.timeoutSeconds));
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      return {ProcessEnd::Exited, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    if (ended < 0 && errno != EINTR) return {ProcessEnd::Exited, -1};
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      return {ProcessEnd::TimedOut, -1};
    }
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace platform
