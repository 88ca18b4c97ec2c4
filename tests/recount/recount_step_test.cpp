// Step 5: the recount exception sheet.

#include "steps/recount/recount_step.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/recount/recount_fixture.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

class RecountStepTest : public RecountFixture {};

// Runs step 5 on the default inputs without the Yes answer the print tests set, so the log ends
// with printing declined and the saved sheet opened for the user; the saved file is then read back
// with xlrd and checked cell by cell.
TEST_F(RecountStepTest, BuildsTheSortedSheetAndHandsItToTheUser) {
  putInputs();
  // Read before the run, so the checks after it prove the step left all three inputs unchanged
  // byte for byte.
  const std::string report = readFile(reportHost()), shelf = readFile(shelfHost()),
                    summary = readFile(summaryHost());
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);

  // 9 counts the header row plus the 8 items; a one-item report gives 2 (see
  // OneDataRowKeepsItsNumberAndTheColumnsAfterTheSheet).
  const std::string count = "[INFO] 主工作表数据行数: 9";
  EXPECT_EQ(entries(), (std::vector<std::string>{
                           "[INFO] 开始执行复盘差异处理",
                           "[INFO] Excel应用程序对象创建成功",
                           "[INFO] 打开主工作簿成功: " + reportPath(),
                           count,
                           "[INFO] 插入4列完成",
                           "[INFO] 打开电子货架表成功",
                           "[INFO] 电子货架表数据行数: 158",
                           "[INFO] 复制货架号到临时列完成",
                           "[INFO] VLOOKUP填充货架号数据完成",
                           "[INFO] 关闭电子货架表",
                           "[INFO] 打开预盘单仓库总和成功",
                           "[INFO] 预盘单数据行数: 8",
                           "[INFO] VLOOKUP填充预盘仓库数据完成",
                           "[INFO] 关闭预盘单工作簿",
                           "[INFO] 按B列排序并重新编号完成",
                           "[DEBUG] 设置列宽完成",
                           "[INFO] 插入标题行完成",
                           "[DEBUG] 格式设置完成",
                           "[DEBUG] 打印格式设置完成",
                           "[INFO] 文件保存成功: " + outputPath(),
                           "[INFO] 用户取消打印，保持文件打开",
                           "[SUCCESS] 复盘差异处理完成",
                       }));
  // Two boxes: the Yes/No question naming the saved file, then the note that the file was left
  // open.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui.boxes[0].title, "完成");
  EXPECT_EQ(ui.boxes[0].text,
            "复盘差异处理完成！文件已保存至：\r\n" + outputPath() + "\r\n\r\n是否立即打印？");
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "完成");
  EXPECT_EQ(ui.boxes[1].text, "文件已打开，请手动操作。");
  EXPECT_EQ(ui.openedWorkbooks, std::vector<std::string>{outputPath()});
  EXPECT_EQ(ui.yieldCount, 0);  // the step yields only in its clean-up
  EXPECT_EQ(ui.statusText, "成功: 复盘差异处理完成");
  // The inputs stay as they were.
  EXPECT_EQ(readFile(reportHost()), report);
  EXPECT_EQ(readFile(shelfHost()), shelf);
  EXPECT_EQ(readFile(summaryHost()), summary);

  // readSavedSheet puts a SKIP line first when xlrd cannot read the sheet, and the test then skips
  // instead of failing.
  const auto lines = readSavedSheet();
  if (!lines.empty() && lines[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << lines[0];
  // Each look line gives the fills of columns A, B, J, K and M, then the fonts of A and M: blue
  // marks odd data rows, FFFF99 is the export's own fill kept on even rows, and yellow marks a
  // negative variance in J.
  const std::string blue = "ADD8E6", exported = "FFFF99", yellow = "FFFF00";
  // Fonts of A and M in a data row: 12 pt 宋体, not bold.
  const std::string plain = " 宋体/12 宋体/12";
  // xlrd ranges are zero-based and half-open: merged (0, 1, 0, 13) is A1:M1, Print_Area (0, 1, 0,
  // 10, 0, 13) is A1:M10, and Print_Titles covers rows 1 and 2 across all 256 columns; widths are
  // the stored widths less the script's padding, and fit True 1 0 fits the sheet one page wide.
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "sheets 复盘差异 columns 13",
          "merged [(0, 1, 0, 13)] hidden []",
          // The title keeps the export's font; its date and time are the run's.
          "title '云泽国内出发店 2025-09-25 14:30 复盘后与（初盘）数量有差异-打印复查表 "
          "Arial/16/bold "
          "CCCCCC 2 1 30.0",
          // 12.3 characters are stored in whole pixels, as the application stores them: 12.29
          "widths [5.0, 10.0, 12.29, 12.29, 20.0, 5.0, 8.0, 8.0, 8.0, 12.0, 8.0, 12.0, 22.0]",
          "row 2 "
          "'序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'差异数量|'预盘仓库|"
          "'复盘卖场数量|'备注",
          "look 2 FFA500 FFA500 FFA500 FFA500 FFA500 宋体/12/bold 宋体/12/bold",
          // Sorted by shelf position, renumbered; odd rows light blue, even rows keep the
          // export's fill, negative variances yellow.
          "row 3 1|'A01货架|'6901028075831|'6901028075831|'可口可乐|'瓶|72|70|70|-2|0||",
          "look 3 " + blue + " " + blue + " " + yellow + " " + blue + " " + blue + plain,
          // Found without its leading zeros.
          "row 4 2|'A01货架/冷柜货架|'6921168509256|'000123|'矿泉水|'瓶|110|108|109|-1|48||",
          "look 4 " + exported + " " + exported + " " + yellow + " " + exported + " " + exported +
              plain,
          // Trimmed, letter case ignored by both lookups.
          "row 5 3|'B01货架|'6925303773038|' mt5002 |'酸菜牛肉面|'袋|30|35|33|3|7||",
          "look 5 " + blue + " " + blue + " " + blue + " " + blue + " " + blue + plain,
          // Inner space: the shelf on the second lookup, no pre-count quantity.
          "row 6 4|'B01货架/A02货架|'6920658211111|'MT 5001|'方便面|'袋|20|18|18|-2|||",
          "look 6 " + exported + " " + exported + " " + yellow + " " + exported + " " + exported +
              plain,
          // A numeric item number.
          "row 7 5|'C01货架|'6920658222222|10086|'旺旺雪饼|'包|25|22|22|-3|22||",
          "look 7 " + blue + " " + blue + " " + yellow + " " + blue + " " + blue + plain,
          // Not on the shelf table; a negative variance written as text is marked too.
          "row 8 6|'未找到||'NOSHELF|'无货架|'个|5|5|4|'-3|'-||",
          "look 8 " + exported + " " + exported + " " + yellow + " " + exported + " " + exported +
              plain,
          // "*" is an ordinary character: neither "AB1" nor "AZ" matches.
          "row 9 7|'未找到||'A*|'通配符|'个|1|1|3|2|||",
          "look 9 " + blue + " " + blue + " " + blue + " " + blue + " " + blue + plain,
          // An empty item number: no shelf position, sorted last.
          "row 10 8||||'空货号|'个|1|1|1|0|||",
          "look 10 " + exported + " " + exported + " " + exported + " " + exported + " " +
              exported + plain,
          "block 2 1 1 borders 1111 1111 1111 1111",
          "formats ['General', 'General', 'General', 'General', 'General', 'General', 'General', "
          "'General', 'General', 'General', 'General', 'General', 'General']",
          // The numeric item number shows every digit; texts keep their format.
          "item formats ['General', 'General', 'General', 'General', '0', 'General', 'General', "
          "'General']",
          "name Print_Area 0 (0, 1, 0, 10, 0, 13)",
          "name Print_Titles 0 (0, 1, 0, 2, 0, 256)",
          "page portrait paper 9 fit True 1 0 centred True",
          "margins 0.2 0.2 0.2 0.59 0.4",
          "footer &L&\"宋体,常规\"复查人:&C&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&"
          "\"Arial,常规\"&N&\"宋体,常规\"页&R&\"宋体,常规\"日期:2025-09-25",
      }));
}

}  // namespace

// One way the step stops: what is set up, the error entry and box, and whether the clean-up
// ran (it does once the spreadsheet instance exists).
struct Stop {
  const char* name;
  // Runs on the fixture before the step: removes, locks or replaces an input.
  std::function<void(RecountFixture&)> setUp;
  // A function so the expected text can use the fixture's paths or the box the step showed.
  std::function<std::string(const RecountFixture&)> entry;  // without "[ERROR] "
  MessageIcon icon;
  // Expected box text; ReportNotAWorkbook reads it from the box itself, checks parts of it with
  // EXPECTs inside, and returns it, so the outer equality holds for that case.
  std::function<std::string(const RecountFixture&)> text;
  const char* title;
  // True when the step stopped after creating the spreadsheet instance: the log then ends with the
  // error and the two clean-up entries, and the step yields once.
  bool cleanUp;
  StepOutcome outcome;
};

// Only the pointer is captured, which stays valid for the string literals passed here.
std::function<std::string(const RecountFixture&)> fixed(const char* text) {
  return [text](const RecountFixture&) { return std::string(text); };
}

class RecountStops : public RecountFixture, public ::testing::WithParamInterface<Stop> {};

TEST_P(RecountStops, LogsShowsTheBoxAndCleansUpOnlyWhatItOpened) {
  const Stop& stop = GetParam();
  RecountFixture& f = *this;
  stop.setUp(f);
  // Only one box may appear (checked below), so no stop reaches the 完成 question.
  ui.defaultAnswer = MessageAnswer::Yes;  // would print, were the question asked
  EXPECT_EQ(steps::复盘差异处理(run), stop.outcome);

  const auto lines = entries();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "[INFO] 开始执行复盘差异处理");
  // Exactly one ERROR entry, whatever the cause.
  EXPECT_EQ(countLevel("ERROR"), 1);
  EXPECT_TRUE(logged("[ERROR] " + stop.entry(f))) << stop.entry(f);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, stop.icon);
  EXPECT_EQ(ui.boxes[0].text, stop.text(f));
  EXPECT_EQ(ui.boxes[0].title, stop.title);
  EXPECT_EQ(countLevel("SUCCESS"), 0);
  // No stop hands a workbook to the user.
  EXPECT_TRUE(ui.openedWorkbooks.empty());
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);  // set by the error entry
  if (stop.cleanUp) {
    // The error entry is third from last, followed by the two clean-up entries, and the clean-up's
    // single yield is counted.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "[ERROR] " + stop.entry(f));
    EXPECT_EQ(lines[lines.size() - 2], "[INFO] 清理Excel进程完成");
    EXPECT_EQ(lines.back(), "[INFO] 对象清理完成");
    EXPECT_EQ(ui.yieldCount, 1);
  } else {
    // A stop before the spreadsheet instance exists ends the log with its error entry, and the
    // creation entry never appears.
    EXPECT_EQ(lines.back(), "[ERROR] " + stop.entry(f));
    EXPECT_FALSE(logged("[INFO] Excel应用程序对象创建成功"));
    EXPECT_EQ(ui.yieldCount, 0);
  }
}

// One test per Stop, named by its name field through the last lambda; the stops are listed in the
// order the step meets them.
INSTANTIATE_TEST_SUITE_P(
    Recount, RecountStops,
    ::testing::Values(
        Stop{"NoStocktakeFolder", [](RecountFixture& f) { f.run.主文件夹路径.clear(); },
             fixed("未创建主文件夹，请先执行第一步"), MessageIcon::Warning,
             fixed("请先点击\"生成盘点文件夹\"按钮创建文件夹！"), "未创建文件夹", false,
             StepOutcome::MissingInput},
        Stop{"ReportMissing", [](RecountFixture& f) { f.putInputs(""); },
             [](const RecountFixture& f) { return "复盘差异报表文件不存在: " + f.reportPath(); },
             MessageIcon::Warning,
             [](const RecountFixture& f) {
               // The box text puts \r\n before the path, where the entry has ": ".
               return "复盘差异报表文件不存在！请检查路径：\r\n" + f.reportPath();
             },
             "文件不存在", false, StepOutcome::MissingInput},
        Stop{"ReportInUse",
             [](RecountFixture& f) {
               f.putInputs();
               // Another program's lock file beside the report; this stop comes before the
               // spreadsheet instance exists, so cleanUp is false.
               RecountFixture::holdOpen(f.reportHost());
             },
             fixed("复盘差异报表文件被其他程序占用"), MessageIcon::Warning,
             fixed("复盘差异报表文件正被其他程序占用，请关闭相关Excel文件后重试！"), "文件被占用",
             false, StepOutcome::MissingInput},
        Stop{"ReportWithHeaderOnly",
             [](RecountFixture& f) { f.putInputs("表头-盘点报表-复盘差异.xls"); },
             fixed("复盘差异报表中没有数据"), MessageIcon::Warning,
             fixed("复盘差异报表中没有数据！"), "数据为空", true, StepOutcome::MissingInput},
        Stop{"ShelfTableMissing",
             [](RecountFixture& f) { f.putInputs(RecountFixture::kReport, ""); },
             fixed("电子货架表文件不存在"), MessageIcon::Warning, fixed("电子货架表文件不存在！"),
             "文件不存在", true, StepOutcome::MissingInput},
        Stop{"ShelfTableInUse",
             [](RecountFixture& f) {
               // The shelf table is checked after the spreadsheet instance exists, so this stop
               // and all later ones run the clean-up.
               f.putInputs();
               // Office's lock file this time.
               std::ofstream(f.shelfHost().parent_path() / "~$电子货架表.xlsx") << "x";
             },
             fixed("电子货架表文件被占用"), MessageIcon::Warning,
             fixed("电子货架表文件正被占用，请关闭后重试！"), "文件被占用", true,
             StepOutcome::MissingInput},
        Stop{"SummaryMissing",
             [](RecountFixture& f) {
               f.putInputs(RecountFixture::kReport, RecountFixture::kShelf, "");
             },
             fixed("预盘单仓库总和文件不存在"), MessageIcon::Warning,
             fixed("预盘单仓库总和文件不存在！"), "文件不存在", true, StepOutcome::MissingInput},
        Stop{"SummaryInUse",
             [](RecountFixture& f) {
               f.putInputs();
               RecountFixture::holdOpen(f.summaryHost());
             },
             fixed("预盘单仓库总和文件被占用"), MessageIcon::Warning,
             fixed("预盘单仓库总和文件正被占用，请关闭后重试！"), "文件被占用", true,
             StepOutcome::MissingInput},
        Stop{"ReportNotAWorkbook",
             [](RecountFixture& f) {
               // putInputs leaves the report out, then it is written as just the eight bytes
               // below, so it exists and is not locked but cannot be opened as a workbook.
               f.putInputs("", RecountFixture::kShelf, RecountFixture::kSummary);
               std::ofstream(f.reportHost(), std::ios::binary)
                   << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
             },
             [](const RecountFixture& f) { return "复盘差异处理失败: " + f.ui.boxes.at(0).text; },
             MessageIcon::Error,
             [](const RecountFixture& f) {
               // Only parts of this text are fixed: its opening, the report's name and an
               // error-code line; the code itself is not checked.
               const std::string& text = f.ui.boxes.at(0).text;
               EXPECT_EQ(text.rfind("发生错误：", 0), 0u) << text;
               EXPECT_NE(text.find("盘点报表-复盘差异.xls"), std::string::npos) << text;
               EXPECT_NE(text.find("\r\n错误代码: "), std::string::npos) << text;
               return text;
             },
             "错误", true, StepOutcome::Failed},
        Stop{"OldOutputHeldOpen",
             [](RecountFixture& f) {
               f.putInputs();
               // An earlier output with old content, then locked; the step must fail without
               // deleting or overwriting it.
               std::ofstream(f.outputHost()) << "old";
               RecountFixture::holdOpen(f.outputHost());
             },
             [](const RecountFixture& f) { return "复盘差异处理失败: " + f.ui.boxes.at(0).text; },
             MessageIcon::Error,
             [](const RecountFixture& f) {
               EXPECT_EQ(readFile(f.outputHost()), "old");  // neither deleted nor replaced
               // Here the whole box text is known, error code included.
               return "发生错误：文件正被另一个程序使用: " + f.outputPath() + "\r\n错误代码: 70";
             },
             "错误", true, StepOutcome::Failed}),
    [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

// One item: no sort entry is logged, the exported number 7 stays in A, an extra column N follows M
// unformatted, and Print_Area (0, 1, 0, 3, 0, 13) is A1:M3, so N is not printed.
TEST_F(RecountStepTest, OneDataRowKeepsItsNumberAndTheColumnsAfterTheSheet) {
  putInputs("一行-盘点报表-复盘差异.xls");
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  // 2 is the header row plus the single item.
  EXPECT_TRUE(logged("[INFO] 主工作表数据行数: 2"));
  EXPECT_FALSE(logged("[INFO] 按B列排序并重新编号完成"));
  std::vector<std::string> look;
  for (const auto& line : readSavedSheet()) {
    if (line.rfind("SKIP", 0) == 0) GTEST_SKIP() << line;
    // Prefix matches: "row" keeps every row line, "look 3" only the first data row's fills and
    // fonts.
    for (const char* kind : {"sheets", "row", "look 3", "name Print_Area"}) {
      if (line.rfind(kind, 0) == 0) look.push_back(line);
    }
  }
  EXPECT_EQ(look, (std::vector<std::string>{
                      "sheets 复盘差异 columns 14",
                      "row 2 '序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'"
                      "差异数量|'预盘仓库|'复盘卖场数量|'备注|'附加列",
                      // The exported number 7 stays; the extra column follows M, unformatted.
                      "row 3 7|'B01货架/A02货架||'MT5001|'方便面|'袋|20|18|18|-2|36|||'J列之后",
                      "look 3 ADD8E6 ADD8E6 FFFF00 ADD8E6 ADD8E6 宋体/12 宋体/12",
                      "name Print_Area 0 (0, 1, 0, 3, 0, 13)",
                  }));
}

// The export hides its first item's row, merges two cells of its second and has a remark
// column after I: every row shows, the merge is undone (each with a WARN entry), and the
// remarks move with their items.
TEST_F(RecountStepTest, HiddenRowsMergesAndExtraColumnsTravelWithTheirItems) {
  putInputs("隐藏合并-盘点报表-复盘差异.xls");
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  // Both WARN entries end with this suffix naming the report.
  const std::string file = "（文件：" + reportPath() + "）";
  EXPECT_TRUE(logged("[WARN] 已显示导出表中隐藏的数据行，以免排序后隐藏其他货品: 第 2 行" + file));
  EXPECT_TRUE(logged(
      "[WARN] 已取消导出表数据行（第 2 至 5 行）中的合并单元格，以免排序后覆盖其他货品" + file));
  std::vector<std::string> look;
  for (const auto& line : readSavedSheet()) {
    if (line.rfind("SKIP", 0) == 0) GTEST_SKIP() << line;
    for (const char* kind : {"merged", "row"}) {
      if (line.rfind(kind, 0) == 0) look.push_back(line);
    }
  }
  // Rows are sorted by shelf position and renumbered, each remark in N stays with its own item,
  // the title merge A1:M1 is the only merge left, and no row stays hidden.
  EXPECT_EQ(look, (std::vector<std::string>{
                      "merged [(0, 1, 0, 13)] hidden []",
                      "row 2 '序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'"
                      "差异数量|'预盘仓库|'复盘卖场数量|'备注|'附加备注",
                      "row 3 1|'A01货架/冷柜货架|'6921168509256|'000123|'矿泉水|'瓶|110|108|109|-1|"
                      "48|||'备注-000123",
                      "row 4 2|'B01货架/A02货架|'6920658211111|'MT 5001|'方便面||20|18|18|-2|||"
                      "|'备注-MT 5001",
                      "row 5 3|'C01货架|'6920658222222|10086|'旺旺雪饼|'包|25|22|22|-3|22|||"
                      "'备注-10086",
                      "row 6 4|'未找到||'NOSHELF|'无货架|'个|5|5|4|'-3|'-|||'备注-NOSHELF",
                  }));
}

TEST_F(RecountStepTest, ShortLookupTablesFindNothing) {
  putInputs(kReport, "短-电子货架表.xlsx", "表头-预盘单仓库总和.xls");
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  // A shelf-table count of 2, as a one-item report gives; the step then does not log copying shelf
  // positions.
  EXPECT_TRUE(logged("[INFO] 电子货架表数据行数: 2"));
  EXPECT_FALSE(logged("[INFO] 复制货架号到临时列完成"));
  // A count of 1: the pre-count total holds only its header row.
  EXPECT_TRUE(logged("[INFO] 预盘单数据行数: 1"));
  const auto rows = savedRows();
  if (!rows.empty() && rows[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << rows[0];
  // Every item number "未找到", in the report's order (the sort is stable), the empty one
  // last; no pre-count quantities.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "row 2 '序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'"
                      "差异数量|'预盘仓库|'复盘卖场数量|'备注",
                      "row 3 1|'未找到|'6921168509256|'000123|'矿泉水|'瓶|110|108|109|-1|||",
                      "row 4 2|'未找到|'6920658211111|'MT 5001|'方便面|'袋|20|18|18|-2|||",
                      "row 5 3|'未找到||'NOSHELF|'无货架|'个|5|5|4|'-3|||",
                      "row 6 4|'未找到||'A*|'通配符|'个|1|1|3|2|||",
                      "row 7 5|'未找到|'6901028075831|'6901028075831|'可口可乐|'瓶|72|70|70|-2|||",
                      "row 8 6|'未找到|'6920658222222|10086|'旺旺雪饼|'包|25|22|22|-3|||",
                      "row 9 7|'未找到|'6925303773038|' mt5002 |'酸菜牛肉面|'袋|30|35|33|3|||",
                      "row 10 8||||'空货号|'个|1|1|1|0|||",
                  }));
}

// An HTML page saved under an .xls name: the step replaces the earlier output with a workbook
// whose first eight bytes match those ReportNotAWorkbook writes, and numbers come out typed as
// numbers.
TEST_F(RecountStepTest, AnHtmlExportIsSavedAsGenuineExcel97OverTheOldOutput) {
  putInputs("网页-盘点报表-复盘差异.xls");
  // An earlier output that is not held open, so the step may overwrite it.
  std::ofstream(outputHost()) << "an earlier run's sheet";
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  // rfind(..., 0) == 0 is a starts-with test on the file's bytes.
  EXPECT_EQ(readFile(outputHost()).rfind(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 0),
            0u);
  // Unlike the .xls exports, barcodes and 000123 come back as numbers (6921168509256, 123) and the
  // variance -3 is numeric, while MT 5001 stays text.
  const auto rows = savedRows();
  if (!rows.empty() && rows[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << rows[0];
  // The page typed the numbers as the application does when it opens an HTML table.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "row 2 '序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'"
                      "差异数量|'预盘仓库|'复盘卖场数量|'备注",
                      "row 3 1|'A01货架/冷柜货架|6921168509256|123|'矿泉水|'瓶|110|108|109|-1|||",
                      "row 4 2|'B01货架/A02货架|6920658211111|'MT 5001|'方便面|'袋|20|18|18|-2|||",
                      "row 5 3|'未找到||'NOSHELF|'无货架|'个|5|5|4|-3|'-||",
                  }));
}
