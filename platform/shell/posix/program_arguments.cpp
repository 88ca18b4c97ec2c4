#include "platform/shell/program_arguments.h"

namespace platform {

// POSIX hands the arguments over as the bytes they were typed in: UTF-8 in our locale.
std::vector<std::string> systemArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
