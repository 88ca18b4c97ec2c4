#pragma once
// A stocktake folder with step 4's three inputs placed from this folder's fixtures, and the
// saved review sheet as python3-xlrd reads it.

#include <map>
#include <string>

#include "steps/variance/variance_step.h"
#include "tests/steps/step_fixture.h"
#include "workspace/stocktake_paths.h"

// Fills as python3-xlrd reports them: the palette colour, or null for none.
inline constexpr const char* kLightBlue = "[173,216,230]";
inline constexpr const char* kYellow = "[255,255,0]";
inline constexpr const char* kNoFill = "null";

class VarianceFixture : public StepFixture {
 protected:
  // Copies a fixture (a file of tests/variance/data) to a path of the stocktake folder.
  void place(const std::string& fixture, std::string_view relativePath) {
    fs::copy_file(fs::path(STW_TEST_DATA) / fixture, host(relativePath),
                  fs::copy_options::overwrite_existing);
  }
  void placeInputs(const std::string& report = "report.xls",
                   const std::string& shelfTable = "shelf.xlsx") {
    place(report, workspace::rel::kCountVarianceReport);
    place(shelfTable, workspace::rel::kShelfTable);
    place("summary.xls", workspace::rel::kPreCountTotal);
  }

  fs::path host(std::string_view relativePath) const {
    return platform.files.hostPath(rootPath() + std::string(relativePath));
  }
  std::string windowsPath(std::string_view relativePath) const {
    return rootPath() + std::string(relativePath);
  }
  fs::path reviewSheet() const { return host(workspace::rel::kReviewSheet); }
  fs::path itemList() const { return host(workspace::rel::kRecountItemList); }

  // Marks a file as held open by another program, as a spreadsheet program's lock file does.
  void holdOpen(std::string_view relativePath) {
    const fs::path file = host(relativePath);
    std::ofstream(file.parent_path() / (".~lock." + file.filename().string() + "#")) << "x";
  }

  workbench::StepOutcome runStep() { return steps::盘点报表盘点差异处理(run); }

  // What python3-xlrd reads from the review sheet: "sheets/0/cells/B3/value" -> "A01".
  // Only a "SKIP" entry, saying why, where host programs cannot be started; a test failure
  // when /usr/bin/python3 has no xlrd.
  std::map<std::string, std::string> readReviewSheet() {
    if (const auto why = stw_testing::hostProgramsUnavailable(); !why.empty()) {
      return {{"SKIP", why}};
    }
    if (!stw_testing::pythonCanImport("xlrd")) {
      ADD_FAILURE() << "/usr/bin/python3 has no xlrd (install python3-xlrd)";
      return {};
    }
    const std::string script = (fs::path(STW_TEST_DATA) / ".." / "read_review_sheet.py").string();
    const auto output =
        stw_testing::runShellCommand("/usr/bin/python3 " + stw_testing::shellQuoted(script) + " " +
                                     stw_testing::shellQuoted(reviewSheet().string()));
    std::map<std::string, std::string> report;
    std::istringstream lines(output->output);
    for (std::string line; std::getline(lines, line);) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos) report[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return report;
  }

  // One value of the xlrd report, "<missing>" when it has none.
  static std::string at(const std::map<std::string, std::string>& report, const std::string& key) {
    const auto found = report.find(key);
    return found == report.end() ? "<missing>" : found->second;
  }
  static std::string cell(const std::map<std::string, std::string>& report, const std::string& name,
                          const std::string& what = "value") {
    return at(report, "sheets/0/cells/" + name + "/" + what);
  }

  // Entries logged from the first one that starts the step on.
  std::vector<std::string> stepEntries() const {
    const auto all = entries();
    auto first = std::find(all.begin(), all.end(), "[INFO] 开始执行盘点报表盘点差异处理");
    return {first, all.end()};
  }
};
