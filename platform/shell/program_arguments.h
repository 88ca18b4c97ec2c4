#pragma once
// What the program takes from the system it starts on, in the same form everywhere: its
// arguments as UTF-8 (Windows hands them over as UTF-16). On Windows the
// console also switches to UTF-8 output, so Chinese store names and paths print in cmd.exe.

#include <string>
#include <vector>

namespace platform {

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  int count() const { return static_cast<int>(words_.size()); }
  // argv-style, ending in a null pointer; valid while this object lives.
  char** vector() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace platform
