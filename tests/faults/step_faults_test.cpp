// Steps 2 to 7 on the sample stocktake, each run again under a fault of the machine around
// it, after one clean run of all of them has left every output in place. Whatever the
// fault, no input changes, no partial or temporary file is left, an output that could not
// be replaced is as it was, and a step that cannot finish says so in Chinese, naming the
// file as the clerk knows it (its D:\ path).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "app/step_registry.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/archive/packaging_step.h"
#include "tests/faults/machine_faults.h"
#include "tests/steps/step_fixture.h"

namespace {

using workbench::StepOutcome;

enum class Fault {
  ResultsFolderReadOnly,  // the results folder and everything in it cannot be changed
  DiskFull,               // no file may grow past a few kilobytes
  OldOutputInUse,         // the step's earlier output is open in a spreadsheet program
  LogFileUnwritable,      // the run log cannot be written
  ExportOpenElsewhere,    // the step's inputs are open in a spreadsheet program
};

const char* faultName(Fault fault) {
  switch (fault) {
    case Fault::ResultsFolderReadOnly:
      return "ResultsFolderReadOnly";
    case Fault::DiskFull:
      return "DiskFull";
    case Fault::OldOutputInUse:
      return "OldOutputInUse";
    case Fault::LogFileUnwritable:
      return "LogFileUnwritable";
    case Fault::ExportOpenElsewhere:
      return "ExportOpenElsewhere";
  }
  return "";
}

const std::string kArchive = "D:\\盘点数据打包\\云泽国内出发店 2025-09-25 盘点.zip";

// What a step reads and writes, as Windows paths below the stocktake folder (or whole D:
// paths).
struct StepFiles {
  int number;
  std::vector<std::string> inputs;   // files, or folders whose files are all inputs
  std::vector<std::string> outputs;  // in the order the step writes them
};

const std::vector<StepFiles>& stepFiles() {
  static const std::vector<StepFiles> steps = {
      {2, {"系统导出\\预盘单"}, {"处理结果\\预盘单仓库总和\\预盘单仓库总和.xls"}},
      {3, {"系统导出\\存货盘点单"}, {"处理结果\\电子货架表.xlsx"}},
      {4,
       {"系统导出\\盘点报表-盘点差异.xls"},
       {"处理结果\\1、店铺初盘-复查打印表.xls", "处理结果\\2、复盘单导入做单货号.txt"}},
      {5,
       {"系统导出\\盘点报表-复盘差异.xls"},
       {"处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls"}},
      {6,
       {"系统导出\\差异处理单.xls", "系统导出\\上次差异处理单.xls"},
       {"处理结果\\4、盘点结束店铺自查提供打印表.xls"}},
      {7, {"处理结果\\1、店铺初盘-复查打印表.xls", "处理结果\\电子货架表.xlsx"}, {kArchive}},
  };
  return steps;
}

struct FaultCase {
  int step;
  Fault fault;
};

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
  return "Step" + std::to_string(info.param.step) + "_" + faultName(info.param.fault);
}

std::vector<FaultCase> allCases() {
  std::vector<FaultCase> cases;
  for (const auto& step : stepFiles()) {
    for (Fault fault : {Fault::ResultsFolderReadOnly, Fault::DiskFull, Fault::OldOutputInUse,
                        Fault::LogFileUnwritable, Fault::ExportOpenElsewhere}) {
      cases.push_back({step.number, fault});
    }
  }
  return cases;
}

class StepFaultsTest : public StepFixture, public ::testing::WithParamInterface<FaultCase> {
 protected:
  StepFaultsTest() {
    fs::copy(fs::path(STW_SOURCE_DIR) / "samples/stocktake/系统导出", root / "系统导出",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ui.inputsByTitle["保存位置"] = packaging::kProposedSaveFolder;
  }

  const StepFiles& files() const {
    for (const auto& step : stepFiles()) {
      if (step.number == GetParam().step) return step;
    }
    throw std::logic_error("no such step");
  }
  std::string windowsPath(const std::string& path) const {
    return path.rfind("D:\\", 0) == 0 ? path : rootPath() + "\\" + path;
  }
  fs::path host(const std::string& path) { return run.files().hostPath(windowsPath(path)); }
  std::vector<fs::path> inputFiles() {
    std::vector<fs::path> out;
    for (const auto& input : files().inputs) {
      if (!fs::is_directory(host(input))) {
        out.push_back(host(input));
        continue;
      }
      for (const auto& entry : fs::directory_iterator(host(input))) out.push_back(entry.path());
    }
    return out;
  }

  StepOutcome runStep(int number) { return app::findStep(number)->run(run); }

  // Every file on drive D: with its content.
  std::map<fs::path, std::string> snapshot() const {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(driveD)) {
      if (entry.is_regular_file()) files[entry.path()] = readFile(entry.path());
    }
    return files;
  }

  // What the user was told: every box and every error entry.
  std::string told() const {
    std::string text;
    for (const auto& box : ui.boxes) text += box.title + " | " + box.text + "\n";
    for (const auto& entry : entries()) {
      if (entry.rfind("[ERROR]", 0) == 0) text += entry + "\n";
    }
    return text;
  }

  fs::path logFile() { return host("处理结果\\软件运行日志.txt"); }
};

// Lock files put beside `files` the way the two spreadsheet programs name them.
std::vector<fs::path> putLockFilesBeside(const std::vector<fs::path>& files) {
  std::vector<fs::path> locks;
  bool office = true;
  for (const auto& file : files) {
    const auto name = file.filename().string();
    locks.push_back(file.parent_path() / (office ? "~$" + name : ".~lock." + name + "#"));
    std::ofstream(locks.back()) << "clerk";
    office = !office;
  }
  return locks;
}

TEST_P(StepFaultsTest, EndsCleanlyAndSaysWhichFile) {
  const auto [number, fault] = GetParam();
  for (int step = 2; step <= 7; ++step) ASSERT_EQ(runStep(step), StepOutcome::Done) << step;
  const auto inputs = inputFiles();
  const auto before = snapshot();
  ui.boxes.clear();
  ui.logLines.clear();

  // The fault, for the length of the step.
  std::vector<fs::path> lockFiles;
  std::optional<StepOutcome> outcome;
  {
    std::unique_ptr<faults::ReadOnlyTree> readOnly;
    std::unique_ptr<faults::FileSizeLimit> sizeLimit;
    std::unique_ptr<faults::HeldOpenElsewhere> heldOpen;
    switch (fault) {
      case Fault::ResultsFolderReadOnly:
        readOnly = std::make_unique<faults::ReadOnlyTree>(host("处理结果"));
        if (!readOnly->ok()) GTEST_SKIP() << readOnly->whyNot();
        break;
      case Fault::LogFileUnwritable:
        readOnly = std::make_unique<faults::ReadOnlyTree>(logFile());
        if (!readOnly->ok()) GTEST_SKIP() << readOnly->whyNot();
        break;
      case Fault::DiskFull:
        if (const auto why = faults::FileSizeLimit::unavailable(); !why.empty()) {
          GTEST_SKIP() << why;
        }
        sizeLimit = std::make_unique<faults::FileSizeLimit>(4096);
        ASSERT_TRUE(sizeLimit->ok());
        break;
      case Fault::OldOutputInUse: {
        std::vector<fs::path> outputs;
        for (const auto& output : files().outputs) outputs.push_back(host(output));
        lockFiles = putLockFilesBeside(outputs);
        heldOpen = std::make_unique<faults::HeldOpenElsewhere>(outputs);
        ASSERT_TRUE(heldOpen->ok());
        break;
      }
      case Fault::ExportOpenElsewhere:
        lockFiles = putLockFilesBeside(inputs);
        heldOpen = std::make_unique<faults::HeldOpenElsewhere>(inputs);
        ASSERT_TRUE(heldOpen->ok());
        break;
    }
    outcome = runStep(number);
  }
  const auto after = snapshot();
  const std::string shown = told();
  SCOPED_TRACE(shown);

  // Nothing the user sees is in English or names a host path.
  EXPECT_EQ(shown.find(driveD.string()), std::string::npos);
  EXPECT_FALSE(std::regex_search(shown, std::regex("[A-Za-z]{2,} [A-Za-z]{2,}")))
      << "an English sentence";

  // No input changed; no file appeared but the step's own outputs.
  for (const auto& input : inputs) {
    EXPECT_EQ(after.at(input), before.at(input)) << input;
  }
  std::set<fs::path> outputs;
  for (const auto& output : files().outputs) outputs.insert(host(output));
  for (const auto& [path, content] : after) {
    if (before.count(path) || outputs.count(path)) continue;
    if (std::find(lockFiles.begin(), lockFiles.end(), path) != lockFiles.end()) continue;
    ADD_FAILURE() << "left behind: " << path;
  }

  const bool finishes =
      fault == Fault::LogFileUnwritable || (fault == Fault::ExportOpenElsewhere && number != 5) ||
      (fault == Fault::ResultsFolderReadOnly && number == 7);  // step 7 only reads results
  if (finishes) {
    EXPECT_EQ(*outcome, StepOutcome::Done);
    EXPECT_EQ(countLevel("ERROR"), 0);
    for (const auto& output : outputs) EXPECT_TRUE(fs::exists(output)) << output;
    if (fault == Fault::LogFileUnwritable) {
      // The entries are dropped from the file and still shown.
      EXPECT_EQ(after.at(logFile()), before.at(logFile()));
      EXPECT_FALSE(ui.logLines.empty());
    }
    if (number == 7) {
      for (const auto& entry : run.platform().zip->verifiedEntries(kArchive)) {
        EXPECT_EQ(entry.find("~"), std::string::npos) << "lock file packed: " << entry;
      }
    }
    return;
  }

  EXPECT_NE(*outcome, StepOutcome::Done);
  if (number == 5 &&
      (fault == Fault::ExportOpenElsewhere || fault == Fault::ResultsFolderReadOnly)) {
    // Step 5 tests its inputs for being in use (open for writing) before it opens anything.
    EXPECT_NE(shown.find("文件被占用"), std::string::npos);
  } else {
    // The message names the output the step could not write, by its D:\ path.
    EXPECT_NE(shown.find(windowsPath(files().outputs.front())), std::string::npos);
  }
  // An output not replaced is as it was; none is left half written.
  for (const auto& output : outputs) {
    ASSERT_TRUE(after.count(output)) << output;
    EXPECT_EQ(after.at(output), before.at(output)) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StepFaultsTest, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
