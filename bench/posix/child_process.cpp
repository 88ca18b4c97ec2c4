/*
 * Times child processes for the benchmarks on POSIX. runProcess forks and execs a program with
 * HOME replaced and its output appended to a log file, and runInChild forks and runs a function.
 * Both hand the child to waitFor, which reaps it and turns its resource usage into wall time, CPU
 * time, peak memory and an exit code.
 */
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "bench/child_process.h"

namespace bench {
namespace {

double seconds(const timeval& t) {
  return t.tv_sec + t.tv_usec / 1e6;
}

// Waits for the child and takes its figures from wait4's resource usage.
Figures waitFor(pid_t child, std::chrono::steady_clock::time_point start) {
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  Figures figures;
  figures.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // ru_maxrss is in kilobytes on Linux, so 204800 becomes 200 MiB.
  figures.peakMiB = usage.ru_maxrss / 1024.0;
  // A child killed by a signal reports 128 plus its number, so SIGKILL (9) gives 137.
  figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return figures;
}

}  // namespace

Figures runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                   const std::filesystem::path& logFile) {
  // Flushing before the fork keeps buffered parent output from being written a second time by the
  // child.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    if (!std::freopen(logFile.c_str(), "a", stdout) || !std::freopen(logFile.c_str(), "a", stderr))
      ::_exit(126);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return waitFor(child, start);
}

// The child starts at the parent's small footprint, so its peak is its own work's.
Figures runInChild(const std::function<int()>& work, const std::vector<std::string>&) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  return waitFor(child, start);
}

std::filesystem::path thisProgram() {
  // /proc/self/exe is a Linux link to the running executable, and canonical resolves it to a real
  // path.
  return std::filesystem::canonical("/proc/self/exe");
}

}  // namespace bench
