#pragma once
// A run whose step 1 has made the stocktake folder of 云泽国内出发店 on 2025-09-25, with
// helpers to put fixture exports into it and to read results back with independent readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/run_fixture.h"
#include "tests/support/host_programs.h"
#include "workspace/stocktake_paths.h"

class StepFixture : public RunFixture {
 protected:
  StepFixture() {
    run.初始化日志系统();
    run.门店名称 = "云泽国内出发店";
    run.盘点文件夹名 = "云泽国内出发店 2025-09-25 盘点";
    run.主文件夹路径 = "D:\\" + run.盘点文件夹名;
    run.日志文件路径 = run.主文件夹路径 + "\\处理结果\\软件运行日志.txt";
    for (auto folder : workspace::kSubFolders) {
      std::string host(folder);
      std::replace(host.begin(), host.end(), '\\', '/');
      fs::create_directories(root / host);
    }
    ui.logLines.clear();
  }

  // Copies fixture files (paths below tests/steps/data) into a folder of the stocktake.
  void copyFixtures(const std::string& relativeFolder, const std::vector<std::string>& files) {
    for (const auto& file : files) {
      const fs::path from = fs::path(STW_TEST_DATA) / file;
      fs::copy_file(from, root / relativeFolder / from.filename(),
                    fs::copy_options::overwrite_existing);
    }
  }

  // Log entries without their time stamp: "[INFO] ...".
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& line : ui.logLines) out.push_back(line.substr(20));
    return out;
  }
  bool logged(const std::string& entry) const {
    for (const auto& e : entries()) {
      if (e == entry) return true;
    }
    return false;
  }
  int countLevel(const std::string& level) const {
    int n = 0;
    for (const auto& e : entries()) n += e.rfind("[" + level + "]", 0) == 0;
    return n;
  }

  std::string rootPath() const { return run.主文件夹路径; }

  fs::path root = driveD / "云泽国内出发店 2025-09-25 盘点";
};

// Runs /usr/bin/python3 with `script` and the arguments; its standard output split into
// lines. A single "SKIP: why" line when the module the script imports is missing, or where
// host programs cannot be started.
inline std::vector<std::string> runPython(const std::string& module, const std::string& script,
                                          const std::vector<std::string>& args) {
  if (const auto why = stw_testing::missingPythonModule(module); !why.empty()) {
    return {"SKIP: " + why};
  }
  const stw_testing::TemporaryFolder folder("stw-steps-");
  const fs::path scriptFile = folder.path() / "script.py";  // not the module's own name
  {
    std::ofstream out(scriptFile);
    out << script;
  }
  std::string command = "/usr/bin/python3 " + stw_testing::shellQuoted(scriptFile.string());
  for (const auto& arg : args) command += " " + stw_testing::shellQuoted(arg);
  const std::string output = stw_testing::runShellCommand(command)->output;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    auto end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
