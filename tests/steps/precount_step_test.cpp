// Step 2: merging the pre-count exports and the warehouse pre-count total.

#include "steps/precount/precount_step.h"

#include <gtest/gtest.h>

#include "platform/spreadsheet/api/sheet_application.h"
#include "run/app_config.h"
#include "steps/precount/precount_merge.h"
#include "tests/steps/step_fixture.h"

namespace {

using workbench::MessageIcon;
using workbench::StepOutcome;

// Every non-empty cell of every sheet as "SHEET!A1 TYPE VALUE", column B with its number
// format; read by python3-xlrd with formatting information.
const char* kXlrdDump = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
print("biff", book.biff_version)
for sheet in book.sheets():
    print("sheet", sheet.name)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY or (cell.ctype == xlrd.XL_CELL_TEXT and cell.value == ""):
                continue
            kind = {1: "s", 2: "n"}.get(cell.ctype, str(cell.ctype))
            value = cell.value
            if kind == "n" and value == int(value):
                value = int(value)
            line = "%s%d %s %s" % (xlrd.colname(c), r + 1, kind, value)
            if c == 1:
                xf = book.xf_list[cell.xf_index]
                line += " [" + book.format_map[xf.format_key].format_str + "]"
            print(line)
)";

// The paths the step sees are Windows-style strings under rootPath(). targetHost() is the same
// total file on the host filesystem, used for the fs checks. expectFailedEnding asserts the red
// failure status, no SUCCESS entry and no success box.
class PrecountStepTest : public StepFixture {
 protected:
  std::string sourceFolder() const { return rootPath() + "\\系统导出\\预盘单\\"; }
  std::string target() const {
    return rootPath() + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls";
  }
  fs::path targetHost() const { return root / "处理结果/预盘单仓库总和/预盘单仓库总和.xls"; }

  void expectFailedEnding() {
    EXPECT_EQ(ui.statusText, "预盘单合并汇总失败");
    EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
    EXPECT_EQ(countLevel("SUCCESS"), 0);
    for (const auto& box : ui.boxes) EXPECT_NE(box.title, "合并汇总成功");
  }
};

TEST_F(PrecountStepTest, MergesAndTotalsEveryExport) {
  copyFixtures("系统导出/预盘单",
               {"precount/a_main.xls", "precount/b_second.xls", "precount/c_header_only.xls"});
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Done);

  // The merged sheet's 14 rows are one header plus the copied rows of a_main and b_second. The
  // array leaves out the header (13 rows), and the 8 written rows are the header plus 7 item
  // numbers.
  for (const char* entry : {
           "[INFO] 找到 3 个Excel文件",
           "[INFO] 共找到 3 个Excel文件",
           "[DEBUG] 文件 a_main.xls 的数据行数: 10",
           "[INFO] 文件 a_main.xls 复制了 9 行数据",  // 8 rows copied: one row is blank
           "[INFO] 文件 b_second.xls 复制了 5 行数据",
           "[DEBUG] 文件 c_header_only.xls 的数据行数: 1",
           "[INFO] 成功合并 3 个文件，总数据行数: 14",
           "[INFO] 源数据总行数: 14",
           "[INFO] 读取数据到数组完成，数组大小: 13 行",
           "[INFO] 字典汇总完成，唯一货号数量: 7",
           "[INFO] 写入汇总数据完成，总行数: 8",
           "[SUCCESS] 创建汇总表并返回字典完成",
           "[SUCCESS] 处理合并并返回汇总完成",
           "[INFO] 成功处理 7 个商品货号",
           "[SUCCESS] 预盘单合并汇总完成，文件数量: 3, 商品数量: 7",
       }) {
    EXPECT_TRUE(logged(entry)) << entry;
  }
  // A header-only export copies nothing and logs no copy line of its own.
  EXPECT_FALSE(logged("[INFO] 文件 c_header_only.xls 复制了 0 行数据"));
  EXPECT_EQ(countLevel("ERROR"), 0);
  // Success shows exactly one information box, whose text names the total and the next export to
  // make.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[0].title, "合并汇总成功");
  EXPECT_EQ(ui.boxes[0].text,
            "合并预盘单仓库总和汇总成功！\r\n\r\n共处理了 3 个文件\r\n共处理了 7 个商品货号\r\n"
            "已按货号汇总数据并保存到：\r\n" +
                target() +
                "\r\n\r\n下一步操作：\r\n1. 请打开思迅E店通 → 仓库 → 盘点业务 → 存货盘点单\r\n"
                "2. 打开所有存货盘点单\r\n3. 导出Excel保存到：\r\n" +
                rootPath() + "\\系统导出\\存货盘点单");
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);
  // The step is expected to yield to the interface exactly once during the run.
  EXPECT_EQ(ui.yieldCount, 1);

  // The written total is dumped with xlrd. If the helper's first line starts with SKIP, the file
  // check is skipped instead of failed.
  const auto cells = runPython("xlrd", kXlrdDump, {targetHost().string()});
  if (!cells.empty() && cells[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << cells[0];
  // biff 80 is the BIFF8 .xls format. Items appear in first-seen order, and the item-number column
  // carries the text format @ on every row, header included.
  EXPECT_EQ(cells, (std::vector<std::string>{
                       "biff 80",
                       "sheet 汇总结果",
                       "A1 s 行号",
                       "B1 s 货号 [@]",
                       "C1 s 品名",
                       "D1 s 规格",
                       "E1 s 单位",
                       "F1 s 初盘数量",
                       "G1 s 复盘数量",
                       "H1 s 财务抽盘",
                       "I1 s 初复盘差异",
                       // 3 + 4 + "-" ; "" + 1 + "1,000" ; name and unit of the first row
                       "A2 n 1",
                       "B2 s 00123 [@]",
                       "C2 s 矿泉水",
                       "D2 s 550ml",
                       "E2 s 瓶",
                       "F2 n 7",
                       "G2 n 1001",
                       "H2 n 2",
                       "I2 n 3",
                       "A3 n 2",
                       "B3 s MT5001 [@]",
                       "C3 s 方便面",
                       "D3 s 105g",
                       "E3 s 袋",
                       "F3 n 5",
                       "G3 n 2",
                       "H3 n 0",
                       "I3 n 0",
                       // met once: kept as exported, empty cells stay empty
                       "A4 n 3",
                       "B4 s NOA [@]",
                       "C4 s 无行号",
                       "D4 s 个",
                       "E4 s 个",
                       "F4 n 1",
                       "A5 n 4",
                       "B5 s ab1 [@]",
                       "C5 s 小写货号",
                       "E5 s 个",
                       "F5 n 1",
                       "A6 n 5",
                       "B6 s AB1 [@]",
                       "C6 s 大写货号",
                       "E6 s 个",
                       "F6 n 5",
                       "G6 n 0",
                       "H6 n 0",
                       "I6 n 0",
                       "A7 n 6",
                       "B7 s A B [@]",
                       "C7 s 内空格",
                       "E7 s 个",
                       "F7 n 1",
                       // a dash, then 2: the dash counts as 0
                       "A8 n 7",
                       "B8 s DASH1 [@]",
                       "C8 s 单杠",
                       "E8 s 个",
                       "F8 n 2",
                       "G8 n 0",
                       "H8 n 0",
                       "I8 n 0",
                   }));
}

// Each case breaks one precondition. The step must then return MissingInput with one warning box,
// before any Excel instance is created or any total is written.
TEST_F(PrecountStepTest, StopsBeforeStartingWithGuidance) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* entry;
    const char* title;
    std::string text;
  };
  const std::string guide =
      "\r\n\r\n操作指引：\r\n1. 打开思迅E店通 → 仓库 → 盘点业务 → 预盘单\r\n2. "
      "把所有的预盘单导出到：\r\n" +
      sourceFolder();
  // The last case holds only a file named like the total itself; it is not counted as an export,
  // so the search finds none.
  const std::vector<Case> cases = {
      {"no stocktake folder", [&] { run.主文件夹路径.clear(); },
       "[ERROR] 未创建主文件夹，请先执行第一步", "未创建文件夹",
       "请先点击\"生成盘点文件夹\"按钮创建文件夹！"},
      {"export folder missing", [&] { fs::remove_all(root / "系统导出/预盘单"); },
       "[ERROR] 预盘单文件夹不存在: ", "文件夹不存在", "预盘单文件夹不存在！" + guide},
      {"no xls file", [&] { std::ofstream(root / "系统导出/预盘单/说明.txt") << "x"; },
       "[ERROR] 预盘单文件夹中没有找到xls文件", "没有文件",
       "在预盘单文件夹中没有找到xls文件！" + guide},
      {"only the total's own name",
       [&] { std::ofstream(root / "系统导出/预盘单/预盘单仓库总和.xls") << "x"; },
       "[ERROR] 未找到Excel文件", "未找到文件", "在指定文件夹中未找到Excel文件！" + guide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The root path and the export folder are restored after each case, so one case's setup cannot
    // leak into the next.
    const std::string root0 = run.主文件夹路径;
    ui.boxes.clear();
    ui.logLines.clear();
    c.setUp();
    EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::MissingInput);
    bool found = false;
    // Entries are matched by prefix because the folder-missing entry ends with the folder path.
    for (const auto& e : entries()) found |= e.rfind(c.entry, 0) == 0;
    EXPECT_TRUE(found) << c.entry;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[0].title, c.title);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    EXPECT_FALSE(logged("[INFO] Excel应用程序对象创建成功"));
    EXPECT_FALSE(fs::exists(targetHost()));
    run.主文件夹路径 = root0;
    fs::remove_all(root / "系统导出/预盘单");
    fs::create_directories(root / "系统导出/预盘单");
  }
}

// With only a header row there is no data. The step fails with a plain warning, logs the empty
// dictionary and writes no total.
TEST_F(PrecountStepTest, NoDataRowsEndsAsAFailure) {
  copyFixtures("系统导出/预盘单", {"precount/c_header_only.xls"});
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Failed);
  EXPECT_TRUE(logged("[ERROR] 没有找到有效数据"));
  EXPECT_TRUE(logged("[WARN] 字典对象为空，处理商品货号数为0"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[0].title, workbench::applicationTitle());
  EXPECT_EQ(ui.boxes[0].text, "没有找到有效数据！");
  expectFailedEnding();
  EXPECT_FALSE(fs::exists(targetHost()));
}

TEST_F(PrecountStepTest, AnExportThatCannotBeReadEndsAsAFailure) {
  copyFixtures("系统导出/预盘单", {"precount/a_main.xls"});
  // A file with an xls name but no readable content; it fails the whole merge even though a_main
  // is readable.
  std::ofstream(root / "系统导出/预盘单/b_broken.xls", std::ios::binary) << "\x01\x02garbage\xff";
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Failed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  // The error box and the log entry must both name the file that failed.
  EXPECT_EQ(ui.boxes[0].text.rfind("处理过程中出错：", 0), 0u) << ui.boxes[0].text;
  EXPECT_NE(ui.boxes[0].text.find("\r\n文件名: b_broken.xls"), std::string::npos);
  bool found = false;
  for (const auto& e : entries()) {
    found |= e.rfind("[ERROR] 处理合并并返回汇总失败: ", 0) == 0 &&
             e.find("，文件名: b_broken.xls") != std::string::npos;
  }
  EXPECT_TRUE(found);
  expectFailedEnding();
}

// An owner file that a spreadsheet program keeps beside an export it shows is no export,
// and the export itself is read although it is open there.
TEST_F(PrecountStepTest, ExportsOpenElsewhereAreReadAndOwnerFilesAreNoExports) {
  copyFixtures("系统导出/预盘单", {"precount/a_main.xls", "precount/b_second.xls"});
  // Owner and lock files beside the exports must be skipped, so only two exports are found. The
  // total is again 14 because a_main and b_second carry all the data rows.
  std::ofstream(root / "系统导出/预盘单/~$a_main.xls", std::ios::binary) << "\x05clerk\0\0";
  std::ofstream(root / "系统导出/预盘单/.~lock.b_second.xls#") << "clerk,host,2025-09-25;";
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Done);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_TRUE(logged("[INFO] 找到 2 个Excel文件"));
  EXPECT_TRUE(logged("[INFO] 成功合并 2 个文件，总数据行数: 14"));
}

TEST_F(PrecountStepTest, ATotalHeldOpenElsewhereEndsAsAFailure) {
  copyFixtures("系统导出/预盘单", {"precount/a_main.xls"});
  std::ofstream(targetHost()) << "old";
  // A lock file beside an existing total makes writing it fail, and the old content must survive
  // unchanged.
  std::ofstream(root / "处理结果/预盘单仓库总和/.~lock.预盘单仓库总和.xls#") << "lock";
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Failed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[0].title, workbench::applicationTitle());
  EXPECT_EQ(ui.boxes[0].text.rfind("汇总过程中出错：", 0), 0u) << ui.boxes[0].text;
  EXPECT_EQ(readFile(targetHost()), "old");
  expectFailedEnding();
}

TEST_F(PrecountStepTest, ATotalFolderThatCannotBeCreatedFailsTheDriver) {
  copyFixtures("系统导出/预盘单", {"precount/a_main.xls"});
  fs::remove_all(root / "处理结果/预盘单仓库总和");
  // A plain file stands where the total folder should be, so the folder cannot be created. The
  // failure shows up in the driver's own log entry and in a 合并错误 box.
  std::ofstream(root / "处理结果/预盘单仓库总和") << "a file in the folder's place";
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Failed);
  bool found = false;
  for (const auto& e : entries()) found |= e.rfind("[ERROR] 执行增强合并失败: ", 0) == 0;
  EXPECT_TRUE(found);
  // The driver's box comes last, so only the final box is checked.
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().title, "合并错误");
  EXPECT_EQ(ui.boxes.back().text.rfind("合并汇总过程中发生错误：", 0), 0u);
  expectFailedEnding();
}

TEST_F(PrecountStepTest, AMissingTotalFolderIsCreated) {
  copyFixtures("系统导出/预盘单", {"precount/a_main.xls"});
  fs::remove_all(root / "处理结果/预盘单仓库总和");
  EXPECT_EQ(steps::预盘单合并处理(run), StepOutcome::Done);
  // The missing folder is created, and its creation is logged, before the total is saved.
  EXPECT_TRUE(logged("[INFO] 创建目标文件夹: " + rootPath() + "\\处理结果\\预盘单仓库总和"));
  EXPECT_TRUE(fs::exists(targetHost()));
}

// Calls 合并预盘单 directly to inspect the merged sheet. The first hundred rows take the export's
// formats, including the bold font and the fill. Later rows keep none of these, yet still get the
// text format @ in column B.
TEST_F(PrecountStepTest, MergedRowsUpTo100TakeTheirFormats) {
  copyFixtures("系统导出/预盘单", {"precount_rows/rows120.xls"});
  sheetapp::Application excel(platform.drives);
  auto* merged = steps::合并预盘单(run, excel, sourceFolder(), {"rows120.xls"});
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(logged("[INFO] 文件 rows120.xls 复制了 120 行数据"));
  EXPECT_TRUE(logged("[INFO] 成功合并 1 个文件，总数据行数: 120"));  // 119 rows + header
  auto sheet = merged->Sheets(1);
  EXPECT_EQ(sheet.Name(), "合并数据");
  EXPECT_EQ(sheet.Cells(1, 2).Value(), spreadsheet::CellValue::text("货号"));
  EXPECT_TRUE(sheet.Cells(1, 1).Font().Bold());  // header formats of the first export
  EXPECT_TRUE(sheet.Cells(100, 1).Font().Bold());
  EXPECT_NE(sheet.Cells(100, 1).Interior().Color(), sheetapp::Interior::kNoFill);
  EXPECT_FALSE(sheet.Cells(101, 1).Font().Bold());
  EXPECT_EQ(sheet.Cells(101, 1).Interior().Color(), sheetapp::Interior::kNoFill);
  EXPECT_EQ(sheet.Cells(101, 2).NumberFormat(), "@");
  EXPECT_EQ(sheet.Cells(120, 2).Value(), spreadsheet::CellValue::text("R120"));
  // Nothing follows the last copied row.
  EXPECT_TRUE(sheet.Cells(121, 2).Value().isEmpty());
}

}  // namespace
