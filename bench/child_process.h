#pragma once
// What a benchmark measures of a process it starts: wall time, CPU time and peak memory, each
// the child's own. POSIX forks for work done in a child; Windows cannot fork, so there the
// benchmark starts itself again with arguments that name the same work.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Figures {
  double wall = 0, cpu = 0, peakMiB = 0;
  int exitCode = 0;
};

// Runs `arguments` (the program first) as a process of its own, with HOME set to `home` where
// the system has one, its output appended to `logFile`.
Figures runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                   const std::filesystem::path& logFile);

// Runs `work` in a child process whose memory starts small: a fork where there is one, else
// this program started again with `childArguments`, which the program's main hands to the
// same work.
Figures runInChild(const std::function<int()>& work,
                   const std::vector<std::string>& childArguments);

// This program's own file.
std::filesystem::path thisProgram();

}  // namespace bench
