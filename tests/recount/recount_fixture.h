#pragma once
// A stocktake folder for step 5 with helpers to put this folder's fixtures in place as the
// three inputs and to read the saved exception sheet with python3-xlrd.

#include <string>
#include <vector>

#include "tests/steps/step_fixture.h"

class RecountFixture : public StepFixture {
 public:
  // Open to the tables of cases, which set up and check a run from outside.
  using RunFixture::run;
  using RunFixture::ui;
  using StepFixture::countLevel;
  using StepFixture::entries;
  using StepFixture::logged;

  static constexpr const char* kReport = "盘点报表-复盘差异.xls";
  static constexpr const char* kShelf = "电子货架表.xlsx";
  static constexpr const char* kSummary = "预盘单仓库总和.xls";

  // Copies fixtures of tests/recount/data into the stocktake as the report, the shelf table
  // and the pre-count total; an empty name leaves that input out.
  void putInputs(const std::string& report = kReport, const std::string& shelf = kShelf,
                 const std::string& summary = kSummary) {
    const fs::path data = STW_TEST_DATA;
    if (!report.empty()) fs::copy_file(data / report, reportHost());
    if (!shelf.empty()) fs::copy_file(data / shelf, shelfHost());
    if (!summary.empty()) fs::copy_file(data / summary, summaryHost());
  }

  fs::path reportHost() const { return root / "系统导出" / kReport; }
  fs::path shelfHost() const { return root / "处理结果" / kShelf; }
  fs::path summaryHost() const { return root / "处理结果/预盘单仓库总和" / kSummary; }
  fs::path outputHost() const { return root / "处理结果/3、店铺复盘后与初盘有差异-异常打印表.xls"; }
  std::string reportPath() const { return rootPath() + "\\系统导出\\盘点报表-复盘差异.xls"; }
  std::string outputPath() const {
    return rootPath() + "\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls";
  }

  // A spreadsheet program's lock file beside the file: it now counts as held open.
  static void holdOpen(const fs::path& file) {
    std::ofstream(file.parent_path() / (".~lock." + file.filename().string() + "#")) << "x";
  }

  // The saved sheet as python3-xlrd reads it (see kXlrdDump); SKIP lines when it cannot.
  std::vector<std::string> readSavedSheet() const;
  // Each data row's values A to N joined by "|" ("'" before texts), as xlrd reads them.
  std::vector<std::string> savedRows() const;
};
