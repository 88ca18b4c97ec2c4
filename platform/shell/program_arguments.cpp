#include "platform/shell/program_arguments.h"

namespace platform {

// The system's own form of the arguments (systemArguments) as argv.
std::vector<std::string> systemArguments(int argc, char** argv);

ProgramArguments::ProgramArguments(int argc, char** argv) : words_(systemArguments(argc, argv)) {
  for (auto& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

}  // namespace platform
