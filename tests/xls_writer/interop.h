#pragma once
// Runs this folder's Python readers (python3-xlrd, LibreOffice) on files our writer made.
// A reader prints its findings as lines "PATH<TAB>VALUE" (see flat_report.py).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace spreadsheet::xls::testing {

// Empty when /usr/bin/python3 can import the module, else why not.
std::string missingPythonModule(const char* module);
// Empty when LibreOffice's soffice is on the PATH, else why not.
std::string missingLibreOffice();

// A fresh folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// What a reader reported: "sheets/0/cells/A1/fill" -> "[204,204,204]", texts as they are.
using Report = std::map<std::string, std::string>;

// Runs tests/xls_writer/<script> with the arguments; on failure records a test failure and
// returns nullopt.
std::optional<Report> runScript(const char* script, const std::vector<std::string>& arguments);

}  // namespace spreadsheet::xls::testing
