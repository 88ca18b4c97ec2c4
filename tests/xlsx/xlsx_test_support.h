#pragma once
// Helpers for the .xlsx tests: a scratch folder, running the independent Python readers,
// reading files into memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/host_programs.h"

namespace xlsx_test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Why /usr/bin/python3 cannot import `module` here (not installed, or a Windows build under
// Wine that cannot start it); empty when it can.
std::string missingPython(const std::string& module);
// Runs /usr/bin/python3 SCRIPT ARGS...; returns its standard output, fails the test on a
// non-zero exit.
std::string runPython(const std::filesystem::path& script, const std::vector<std::string>& args);
// Lines "KEY<TAB>VALUE" as a map.
std::map<std::string, std::string> parseKeyValues(const std::string& text);

}  // namespace xlsx_test
