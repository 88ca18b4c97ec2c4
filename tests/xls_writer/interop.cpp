#include "interop.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace spreadsheet::xls::testing {
namespace {

// The argument quoted for the shell.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the command; its standard output, or nullopt when it failed.
std::optional<std::string> capture(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[65536];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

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
  if (!capture(std::string("/usr/bin/python3 -c 'import ") + module + "' 2>/dev/null")) {
    return std::string("/usr/bin/python3 cannot import ") + module + " (install python3-" + module +
           ")";
  }
  return {};
}

std::string missingLibreOffice() {
  if (!capture("command -v soffice >/dev/null")) return "LibreOffice (soffice) is not installed";
  return {};
}

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "xls_writer_test.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

std::optional<Report> runScript(const char* script, const std::vector<std::string>& arguments) {
  const std::string scriptPath =
      std::filesystem::weakly_canonical(std::filesystem::path(STW_TEST_DATA) / ".." / script);
  std::string command = "/usr/bin/python3 " + quoted(scriptPath);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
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
    if (tab != std::string::npos) report[line.substr(0, tab)] = unescape(line.substr(tab + 1));
    start = end + 1;
  }
  return report;
}

}  // namespace spreadsheet::xls::testing
