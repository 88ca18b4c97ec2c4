#pragma once
// A run with a temporary drive D:, temporary user folders, a scripted user and a clock that
// stands at 2025-09-25 14:30:07.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/scripted_user_interface.h"
#include "run/workbench.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

inline fs::path makeTemporaryFolder() {
  return stw_testing::makeTemporaryFolder("stw-test-");
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The lines of a file whose lines end in CR LF (a line without it fails the test).
inline std::vector<std::string> crlfLines(const fs::path& path) {
  const std::string text = readFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF in " << path << ": " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() {
    fs::create_directories(driveD);
    fs::create_directories(appData);
    platform.drives.map('D', driveD);
    platform.drives.setCurrentDrive('D');
    platform.clock.fixAt({2025, 9, 25, 14, 30, 7});
  }
  ~RunFixture() override {
    std::error_code ignored;
    fs::remove_all(temporary, ignored);
  }

  static std::string stamp() { return "2025-09-25 14:30:07"; }
  fs::path early() const { return appData / "处理结果" / "软件运行日志.txt"; }

  fs::path temporary = makeTemporaryFolder();
  fs::path driveD = temporary / "D";
  fs::path appData = temporary / "appdata";
  fs::path desktop = temporary / "Desktop";
  workbench::PlatformServices platform{platform::UserFolders(desktop, appData)};
  cli::ScriptedUserInterface ui;
  workbench::Workbench run{ui, platform};
};
