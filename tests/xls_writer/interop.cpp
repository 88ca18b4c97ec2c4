/*
 * Implements the helpers that run this folder's Python readers on written files. TempDir creates a
 * folder and deletes it with everything in it when destroyed. writeBytes fails the test if the
 * file cannot be written. runScript runs `python3` on the script with shell-quoted arguments,
 * captures its standard output, and turns each tab-separated line into a Report entry with its
 * escapes undone.
 */
#include "interop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/host_programs.h"
#include "tests/support/temporary_folder.h"

namespace spreadsheet::xls::testing {
namespace {

// Runs the command; its standard output, or nullopt when it failed.
std::optional<std::string> capture(const std::string& command) {
  const auto result = stw_testing::runShellCommand(command);
  if (!result || result->exitStatus != 0) return std::nullopt;
  return result->output;
}

// Undoes backslash escapes: "\n" becomes a newline and "\t" a tab. A backslash before any other
// character yields that character, so "\\" gives one backslash. A lone backslash at the very end
// is kept as it is.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string missingPythonModule(const char* module) {
  return stw_testing::missingPythonModule(module);
}

std::string missingLibreOffice() {
  return stw_testing::missingLibreOffice();
}

TempDir::TempDir() : path_(stw_testing::makeTemporaryFolder("xls_writer_test.")) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(std::filesystem::path(path), std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE returns early only from this void function, not from the test that called it.
  ASSERT_TRUE(file.good()) << path;
}

std::optional<Report> runScript(const char* script, const std::vector<std::string>& arguments) {
  // The script is looked up in the parent of STW_TEST_DATA, then made canonical, so the path stays
  // valid even if parts of it do not exist yet.
  const std::string scriptPath =
      std::filesystem::weakly_canonical(std::filesystem::path(STW_TEST_DATA) / ".." / script)
          .string();
  std::string command = "/usr/bin/python3 " + stw_testing::shellQuoted(scriptPath);
  for (const std::string& argument : arguments) command += " " + stw_testing::shellQuoted(argument);
  const auto out = capture(command);
  if (!out) {
    ADD_FAILURE() << script << " failed (its messages are above)";
    return std::nullopt;
  }
  Report report;
  std::size_t start = 0;
  while (start < out->size()) {
    std::size_t end = out->find('\n', start);
    if (end == std::string::npos) end = out->size();
    const std::string line = out->substr(start, end - start);
    const std::size_t tab = line.find('\t');
    // The key runs up to the first tab, and the value keeps any later tabs. Lines without a tab
    // are skipped, and a repeated path keeps its last value.
    if (tab != std::string::npos) report[line.substr(0, tab)] = unescape(line.substr(tab + 1));
    // Skips the newline; for a last line without one, end equals size and the loop stops.
    start = end + 1;
  }
  return report;
}

}  // namespace spreadsheet::xls::testing
