#include "platform/shell/process_launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool ProcessLauncher::startDetached(const std::string& program,
                                    const std::vector<std::string>& arguments) {
  // Everything the child needs is prepared before fork: only exec-safe calls follow it.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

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
  char failed = 0;
  // The pipe closes on a successful exec; a byte means exec failed.
  const bool execFailed = ::read(reportPipe[0], &failed, 1) == 1;
  ::close(reportPipe[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !execFailed;
}

}  // namespace platform
