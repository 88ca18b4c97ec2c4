/*
 * Implements the helpers the .xlsx tests share: a scratch folder deleted with its object,
 * whole-file byte reading and writing, and running python3 scripts whose tab-separated output is
 * parsed into a map. Python and shell access go through the stw_testing host-program helpers.
 */
#include "xlsx_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/host_programs.h"
#include "tests/support/temporary_folder.h"

namespace xlsx_test {
ScratchDir::ScratchDir() : path_(stw_testing::makeTemporaryFolder("stw-xlsx-")) {}

ScratchDir::~ScratchDir() {
  // The error_code overload of remove_all keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives a failed stream, and reading it yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string missingPython(const std::string& module) {
  return stw_testing::missingPythonModule(module);
}

std::string runPython(const std::filesystem::path& script, const std::vector<std::string>& args) {
  // Each argument is shell-quoted, so a path with spaces or quotes reaches the script as a single
  // argument.
  std::string command = "/usr/bin/python3 " + stw_testing::shellQuoted(script.string());
  for (const auto& arg : args) command += " " + stw_testing::shellQuoted(arg);
  const auto result = stw_testing::runShellCommand(command);
  // No result means the shell could not be started. The test gets a failure and the caller gets an
  // empty output.
  if (!result) {
    ADD_FAILURE() << "cannot start " << command << ": " << stw_testing::hostProgramsUnavailable();
    return {};
  }
  // The output is returned even after a non-zero exit has been recorded as a failure.
  EXPECT_EQ(result->exitStatus, 0) << command << "\n" << result->output;
  return result->output;
}

std::map<std::string, std::string> parseKeyValues(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    // Lines without a tab are skipped, and only the first tab splits a line, so values may contain
    // tabs. A repeated key keeps its last value; "name\tabc" gives name → "abc".
    if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return out;
}

}  // namespace xlsx_test
