// Step 6: the store self-check print sheet.

#include "steps/selfcheck/selfcheck_step.h"

#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "platform/printing/qt_print_service.h"
#include "tests/printing/pdf_probe.h"
#include "tests/printing/qt_app.h"
#include "tests/steps/step_fixture.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageIcon;
using workbench::StepOutcome;

// The saved sheet as python3-xlrd reads it (tests/xls_writer/read_with_xlrd.py): key to value.
std::map<std::string, std::string> readWithXlrd(const fs::path& file) {
  // The reader script lives two levels above the test data, under xls_writer.
  const std::string script =
      (fs::path(STW_TEST_DATA) / ".." / ".." / "xls_writer" / "read_with_xlrd.py").string();
  // The bootstrap shifts argv so the script path is argv[0], puts the script's folder on sys.path
  // so its own imports resolve, and runs it as __main__ with the saved file as its argument.
  const auto lines = runPython("xlrd",
                               "import runpy, sys\nsys.argv = sys.argv[1:]\n"
                               "sys.path.insert(0, sys.argv[0].rsplit('/', 1)[0])\n"
                               "runpy.run_path(sys.argv[0], run_name='__main__')\n",
                               {script, file.string()});
  std::map<std::string, std::string> found;
  for (const auto& line : lines) {
    // Any SKIP line replaces the whole result with a single "SKIP" key, which is why callers check
    // sheet.count("SKIP") before reading other keys.
    if (line.rfind("SKIP", 0) == 0) return {{"SKIP", line}};
    const auto tab = line.find('\t');
    // Other lines are key, tab, value; lines without a tab are dropped, and a repeated key keeps
    // its last value.
    if (tab != std::string::npos) found[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return found;
}

// Adds the output paths and readers for the saved sheet to StepFixture; output() is the path as
// the step logs and shows it, outputHost() the same file on the host for reading back.
class SelfCheckStepTest : public StepFixture {
 protected:
  std::string output() const {
    return rootPath() + "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";
  }
  fs::path outputHost() const { return root / "处理结果/4、盘点结束店铺自查提供打印表.xls"; }

  // The fixture folder's variance documents into the export folder, its shelf table into the
  // results folder.
  void useFixtures(const std::string& folder) {
    // Sorting by extension only: .xlsx files go to 处理结果 as the shelf table, every other file to
    // 系统导出; overwriting lets a later call replace files an earlier one copied.
    for (const auto& entry : fs::directory_iterator(fs::path(STW_TEST_DATA) / folder)) {
      const bool shelf = entry.path().extension() == ".xlsx";
      fs::copy_file(entry.path(),
                    root / (shelf ? "处理结果" : "系统导出") / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }

  // The step's own entries, from its start entry on.
  std::vector<std::string> stepEntries() const {
    auto all = entries();
    // Without the start entry find returns end and the result is empty, so comparisons against the
    // expected list fail rather than match stray entries.
    auto start = std::find(all.begin(), all.end(), "[INFO] 开始执行盘点结束店铺自查处理");
    return std::vector<std::string>(start, all.end());
  }

  // Column `column` of rows 3 to `last` of the saved sheet.
  static std::vector<std::string> columnOf(const std::map<std::string, std::string>& sheet,
                                           char column, int last) {
    std::vector<std::string> values;
    // Data starts at row 3, below the title in row 1 and the header in row 2; a missing cell
    // becomes "-" so the list keeps last - 2 entries, e.g. 11 for last = 13.
    for (int r = 3; r <= last; ++r) {
      const auto found =
          sheet.find("sheets/0/cells/" + std::string(1, column) + std::to_string(r) + "/value");
      values.push_back(found == sheet.end() ? "-" : found->second);
    }
    return values;
  }

  static std::string cell(const std::map<std::string, std::string>& sheet, const std::string& a1,
                          const std::string& what) {
    // Keys follow the reader's "sheets/0/cells/<A1>/<what>" layout; an absent key reads as "-".
    const auto found = sheet.find("sheets/0/cells/" + a1 + "/" + what);
    return found == sheet.end() ? "-" : found->second;
  }
};

// Log entries both editions write, in order; each test appends its edition's tail. The 17 raw rows
// drop to 14 once the zero rows go.
const std::vector<std::string> kWorkingStages = {
    "[INFO] 开始执行盘点结束店铺自查处理",
    "[INFO] Excel应用程序对象创建成功",
    "[INFO] 打开差异处理单成功",
    "[INFO] 差异处理单原始数据行数: 17",
    "[INFO] 插入3列完成",
    "[INFO] 插入货架号列完成",
    "[INFO] 开始处理上次差异处理单",
    // A003, A008, " A009 ", the long code by its digits and A013; not ab10 (letter case)
    "[INFO] 上次差异处理单处理完成，匹配记录: 5 条，耗时: 0.00秒",
    "[DEBUG] H列排序完成",
    "[INFO] H列排序完成，耗时: 0.00秒",
    "[DEBUG] 删除零值行完成，删除后行数: 14",  // A006 (empty, no match) and A008 (0, 0) go
    "[INFO] 删除0值行完成，耗时: 0.00秒",
    "[INFO] 删除0值行后数据行数: 14",
    "[INFO] 打开电子货架表成功",
    "[INFO] 货架号匹配完成，耗时: 0.00秒",
    "[INFO] I列数据替换F列完成",
    "[INFO] 删除I列和J列完成",
    "[INFO] A列重新编号完成",
    "[INFO] 插入标题行完成",
    "[DEBUG] 格式设置完成",
    "[DEBUG] 列宽设置完成",
    "[DEBUG] 单元格格式设置完成",
    "[DEBUG] 打印格式设置完成",
    "[DEBUG] 负值标黄完成",
};

TEST_F(SelfCheckStepTest, BuildsTheSheetAndHandsItOverWhenNotPrinted) {
  useFixtures("full");
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);

  auto expected = kWorkingStages;
  // Blank-row cleanup entries only the default edition writes. Both deletions name row 11 because
  // once the first blank row is removed the next one moves up into row 11. Last data row 15 minus
  // these two rows leaves 13, so the bottom is cleared from row 14.
  for (const char* entry : {
           "[INFO] 开始清理空白行数据",
           "[INFO] 清理前最后数据行: 15",
           // two rows without an item number, one after the other
           "[DEBUG] 删除中间空白行，原行号: 11",
           "[DEBUG] 删除中间空白行，原行号: 11",
           "[INFO] 已删除中间空白行",
           "[INFO] 删除中间空白行后A列重新编号完成",
           "[INFO] 已删除底部空白行: 从第14行到底部",
           "[INFO] 最终数据行数: 13",
           "[INFO] 已更新打印区域",
       }) {
    expected.push_back(entry);
  }
  expected.push_back("[INFO] 文件保存成功: " + output());
  // No answer is set for the "完成" box, so printing is not chosen and the step keeps the file open.
  expected.push_back("[INFO] 用户取消打印，保持文件打开");
  expected.push_back("[SUCCESS] 盘点结束店铺自查处理完成");
  EXPECT_EQ(stepEntries(), expected);

  EXPECT_EQ(ui.yieldCount, 1);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].title, "完成");
  // Lines in message texts are separated by \r\n.
  EXPECT_EQ(ui.boxes[0].text,
            "处理完成！\r\n文件已保存至：\r\n" + output() + "\r\n\r\n是否立即打印？");
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].text, "文件已打开，请手动操作。");
  EXPECT_EQ(ui.openedWorkbooks, std::vector<std::string>{output()});
  EXPECT_EQ(ui.statusText, "盘点结束店铺自查处理完成");
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);

  EXPECT_EQ(readFile(outputHost()).substr(0, 4), "\xD0\xCF\x11\xE0");  // a compound file
  const auto sheet = readWithXlrd(outputHost());
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  // Thirteen rows: title, header and 11 items.
  EXPECT_EQ(sheet.at("sheets/0/nrows"), "13");
  // The only merge is row 0 across columns 0 to 10 (xlrd ranges end exclusive): the title spans A
  // to K.
  EXPECT_EQ(sheet.at("sheets/0/merged"), "[[0,1,0,11]]");
  EXPECT_EQ(cell(sheet, "A1", "value"),
            "云泽国内出发店 2025-09-25 14:30 盘点结束店铺自查提供打印表");
  // xlrd gives font height in twentieths of a point: 360 is 18 pt.
  EXPECT_EQ(cell(sheet, "A1", "font/height") + cell(sheet, "A1", "font/bold"), "360true");
  std::vector<std::string> header;
  for (char c = 'A'; c <= 'K'; ++c) header.push_back(cell(sheet, std::string(1, c) + "2", "value"));
  EXPECT_EQ(header, (std::vector<std::string>{"行号", "货架号", "类别名称", "货号", "品名",
                                              "盈亏金额(进价)", "盘点数量", "盈亏数量",
                                              "上次盈亏数量", "复查数量", "店铺提供原因"}));
  // xlrd reads numeric cells as floats, hence 1.0; numbering runs 1 to 11 after renumbering.
  EXPECT_EQ(columnOf(sheet, 'A', 13),
            (std::vector<std::string>{"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0",
                                      "10.0", "11.0"}));
  // Shortfalls from the largest, surpluses from the smallest, then the 0 and the text where
  // the partition leaves them (the 0 first here); item numbers exactly as exported.
  EXPECT_EQ(columnOf(sheet, 'H', 13),
            (std::vector<std::string>{"-12.0", "-5.0", "-3.0", "-2", "-1.0", "1.0", "2.0", "3.0",
                                      "7.0", "0.0", "待查"}));
  // Item numbers keep their exported form: text with spaces stays " A009 ", and the long numeric
  // code comes back as a float in exponent form.
  EXPECT_EQ(columnOf(sheet, 'D', 13),
            (std::vector<std::string>{"A004", "A001", " A009 ", "A014", "1.2345678901234566e+16",
                                      "A013", "ab10", "A002", "A005", "A003", "A007"}));
  // 未找到 marks items with no shelf-table match; an item on two shelves lists both joined by a
  // slash.
  EXPECT_EQ(
      columnOf(sheet, 'B', 13),
      (std::vector<std::string>{"B02货架", "A01货架", "C01货架", "未找到", "L01货架", "未找到",
                                "未找到", "A02货架/B01货架", "D01货架", "未找到", "未找到"}));
  // The previous variance: the lower of two rows, the long code by its digits, 0 unmatched.
  EXPECT_EQ(columnOf(sheet, 'I', 13),
            (std::vector<std::string>{"0.0", "0.0", "0.0", "0.0", "4.0", "8.0", "0.0", "0.0", "0.0",
                                      "5.0", "0.0"}));
  // Only the first three rows' F values are checked, each with the 0.00 format seen below.
  EXPECT_EQ(columnOf(sheet, 'F', 5), (std::vector<std::string>{"-36.0", "-15.5", "-6.0"}));

  const std::string blue = "[173,216,230]", yellow = "[255,255,0]";
  // Header row fill, as an RGB triple like blue and yellow above.
  EXPECT_EQ(cell(sheet, "A2", "fill"), "[255,153,0]");
  EXPECT_EQ(cell(sheet, "A2", "font/name") + cell(sheet, "A2", "font/height") +
                cell(sheet, "A2", "font/bold"),
            "宋体240true");
  EXPECT_EQ(cell(sheet, "C3", "font/name") + cell(sheet, "C3", "font/bold"), "宋体false");
  EXPECT_EQ(cell(sheet, "C3", "borders"), "[1,1,1,1]");
  EXPECT_EQ(cell(sheet, "C3", "wrap"), "true");
  // Odd data rows from row 3 are banded blue and even rows have no fill; A13 being blue shows the
  // banding reaches the last row.
  EXPECT_EQ(cell(sheet, "A3", "fill"), blue);
  EXPECT_EQ(cell(sheet, "A4", "fill"), "null");
  // Yellow for a negative variance replaces the blue band; H8 holds 1.0, so it stays unfilled.
  EXPECT_EQ(cell(sheet, "H3", "fill"), yellow);  // negative on an odd row
  EXPECT_EQ(cell(sheet, "H6", "fill"), yellow);  // the text "-2"
  EXPECT_EQ(cell(sheet, "H8", "fill"), "null");
  EXPECT_EQ(cell(sheet, "A13", "fill"), blue);
  EXPECT_EQ(cell(sheet, "F3", "format"), "0.00");
  EXPECT_EQ(cell(sheet, "G3", "format"), "General");
  std::string widths;
  for (int c = 0; c < 11; ++c) widths += sheet.at("sheets/0/col_widths/" + std::to_string(c)) + " ";
  // 5, 10, 12.3, 14.5, 20, 11, 7, 7, 7, 10, 20 characters, stored as the application stores
  // them: in whole pixels with the padding (12.3 shows as 12.29, 14.5 as 14.57)
  EXPECT_EQ(widths, "1462 2742 3328 3913 5302 2998 1974 1974 1974 2742 5302 ");
  // The print area ends at row 13, matching nrows, across 11 columns; the print titles repeat the
  // first two rows (title and header) on every page.
  EXPECT_EQ(sheet.at("names/0/name") + sheet.at("names/0/area"), "Print_Area[0,1,0,13,0,11]");
  EXPECT_EQ(sheet.at("names/1/name") + sheet.at("names/1/area"), "Print_Titles[0,1,0,2,0,256]");
  // One page wide and 0 pages tall, which lets the pages test spread many items over several
  // pages. The footer uses the &L, &C and &R section codes with &P and &N for page number and page
  // count.
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"fit_to_page", "true"},
           {"fit_wide", "1"},
           {"fit_tall", "0"},
           {"portrait", "true"},
           {"paper", "9"},
           {"left_margin", "0.2"},
           {"right_margin", "0.2"},
           {"top_margin", "0.2"},
           {"bottom_margin", "0.59"},
           {"footer_margin", "0.4"},
           {"center_horizontally", "true"},
           {"footer",
            "&L&\"宋体,常规\"复查人:&C&\"宋体,常规\"第&\"Arial,常规\" &P "
            "&\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页&R&\"宋体,常规\"日期:"
            "2025-09-25"},
       }) {
    // Streaming the key names the setting that differs.
    EXPECT_EQ(sheet.at("sheets/0/page/" + key), value) << key;
  }
}

TEST_F(SelfCheckStepTest, TheEarlierEditionKeepsBlankRowsAndClosesEverything) {
  useFixtures("full");
  // A second workbench of the Early edition sharing ui and platform; the fields copied from run
  // point it at the same folder and log file, so output() and stepEntries() still apply.
  workbench::Workbench early(ui, platform, workbench::Edition::Early);
  early.日志列表已绑定 = true;
  early.门店名称 = run.门店名称;
  early.主文件夹路径 = run.主文件夹路径;
  early.日志文件路径 = run.日志文件路径;
  EXPECT_EQ(steps::盘点结束店铺自查处理(early), StepOutcome::Done);

  // No blank-row cleanup entries: the working stages go straight to saving.
  auto expected = kWorkingStages;
  expected.push_back("[INFO] 文件保存成功: " + output());
  expected.push_back("[INFO] 用户取消打印，保持文件打开");
  expected.push_back("[SUCCESS] 盘点结束店铺自查处理完成");
  EXPECT_EQ(stepEntries(), expected);
  // The message text is the same as in the default edition, but the Early edition closes the
  // workbook afterwards, so nothing stays open.
  EXPECT_TRUE(ui.openedWorkbooks.empty());  // closed right after the message
  EXPECT_EQ(ui.boxes.back().text, "文件已打开，请手动操作。");
  EXPECT_EQ(ui.statusText, "盘点结束店铺自查处理完成");

  const auto sheet = readWithXlrd(outputHost());
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  // The rows without an item number stay, numbered, and so does the trailer row.
  EXPECT_EQ(columnOf(sheet, 'B', 14)[8] + columnOf(sheet, 'B', 14)[9] + columnOf(sheet, 'A', 14)[9],
            "货号为空货号为空10.0");
  EXPECT_EQ(cell(sheet, "A18", "value"), "合计");
  EXPECT_EQ(sheet.at("names/0/area"), "[0,1,0,15,0,11]");
}

TEST_F(SelfCheckStepTest, PrintsOnePageWideWithTitleAndHeaderOnEveryPage) {
  // A Qt application must exist before QtPrintService is used; the variable sends printed output
  // to PDFs under the temporary folder and is unset after the run so later tests don't inherit it.
  printing::testing::ensureQtApplication();
  const fs::path pdfs = temporary / "pdf";
  qputenv(printing::kPdfDirVariable, QByteArray::fromStdString(pdfs.string()));
  printing::QtPrintService printer;
  // With a printer on the platform, answering Yes to "完成" below takes the print path.
  platform.printer = &printer;
  useFixtures("pages");
  ui.answersByTitle["完成"] = MessageAnswer::Yes;
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);
  qunsetenv(printing::kPdfDirVariable);

  // The pages fixture has neither the previous variance sheet nor a shelf table, so those stages
  // log a warning and are skipped instead of stopping the step.
  EXPECT_TRUE(logged("[WARN] 上次差异处理单.xls文件不存在，跳过第4步"));
  EXPECT_TRUE(logged("[WARN] 电子货架表.xlsx文件不存在，跳过第7步"));
  EXPECT_TRUE(logged("[INFO] 用户选择立即打印"));
  EXPECT_EQ(stepEntries().back(), "[SUCCESS] 盘点结束店铺自查处理完成");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].title, "打印");
  EXPECT_EQ(ui.boxes[1].text, "打印任务已发送！");
  // After printing no workbook is left open, unlike the not-printed path.
  EXPECT_TRUE(ui.openedWorkbooks.empty());
  EXPECT_EQ(ui.statusText, "盘点结束店铺自查处理完成");
  EXPECT_TRUE(fs::exists(outputHost()));

  const QString pdf = printer.lastOutputFile();
  ASSERT_FALSE(pdf.isEmpty());
  const int pages = printing::testing::pdfPageCount(pdf);
  // The page count is printed for information; only the lower bound is asserted.
  std::cout << "[selfcheck] 150 items print on " << pages << " pages" << std::endl;
  // At least two pages are needed for the per-page checks to show the title and header repeat.
  ASSERT_GE(pages, 2);
  // Counting pages runs before this skip; reading page text needs poppler.
  if (!printing::testing::havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  for (int page = 1; page <= pages; ++page) {
    const QString text = printing::testing::pdfPageText(pdf, page);
    SCOPED_TRACE(page);
    // Title and header on every page, first and last column on the same page.
    EXPECT_TRUE(printing::testing::containsText(text, "盘点结束店铺自查提供打印表"));
    EXPECT_TRUE(printing::testing::containsText(text, "行号"));
    EXPECT_TRUE(printing::testing::containsText(text, "店铺提供原因"));
    EXPECT_TRUE(printing::testing::containsText(text, "复查人"));
  }
}

TEST_F(SelfCheckStepTest, ZeroRowsGoAndAnAllZeroExportLeavesTitleAndHeader) {
  useFixtures("zeros");
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);
  // Row counts here include the header: 1 means only the header is left, the formatting entry for
  // data cells is missing, and the title row added later makes the final 2.
  EXPECT_TRUE(logged("[DEBUG] 删除零值行完成，删除后行数: 1"));
  EXPECT_TRUE(logged("[INFO] 删除0值行后数据行数: 1"));
  EXPECT_FALSE(logged("[DEBUG] 单元格格式设置完成"));
  EXPECT_TRUE(logged("[INFO] 最终数据行数: 2"));
  const auto sheet = readWithXlrd(outputHost());
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(sheet.at("sheets/0/nrows"), "2");
  EXPECT_EQ(cell(sheet, "A2", "fill"), "[255,153,0]");
  EXPECT_EQ(sheet.at("names/0/area"), "[0,1,0,2,0,11]");

  // No row zero: nothing is written and the last row stays.
  ui.logLines.clear();
  // Removing the zeros export makes the second run read only the export the nonzero fixture
  // supplies.
  fs::remove(root / "系统导出/差异处理单.xls");
  useFixtures("nonzero");
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);
  // Four rows are the header and three items; the title makes the final five.
  EXPECT_TRUE(logged("[DEBUG] 删除零值行完成，删除后行数: 4"));
  EXPECT_TRUE(logged("[INFO] 最终数据行数: 5"));
  // "00123" keeps its zeros on the sheet and finds the shelf step 3 keeps under "123".
  const auto nonzero = readWithXlrd(outputHost());
  EXPECT_EQ(columnOf(nonzero, 'D', 5), (std::vector<std::string>{"N2", "00123", "N3"}));
  EXPECT_EQ(columnOf(nonzero, 'B', 5), (std::vector<std::string>{"F01货架", "E05货架", "未找到"}));
}

// The export hides B001's row, merges two cells of B002's and keeps remarks in a tenth
// column: after the sort every row shows, the merge is undone (each with a WARN entry), the
// remarks travel with their items and the zero row's remark goes with it. The 13-digit item
// number prints with every digit.
TEST_F(SelfCheckStepTest, HiddenRowsMergesAndExtraColumnsTravelWithTheirItems) {
  useFixtures("moved");
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);
  // Messages name the export by its Windows-style path.
  const std::string file = "（文件：" + rootPath() + "\\系统导出\\差异处理单.xls）";
  EXPECT_TRUE(logged("[WARN] 已显示导出表中隐藏的数据行，以免排序后隐藏其他货品: 第 2 行" + file));
  EXPECT_TRUE(logged(
      "[WARN] 已取消导出表数据行（第 2 至 6 行）中的合并单元格，以免排序后覆盖其他货品" + file));
  const auto sheet = readWithXlrd(outputHost());
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  // After the run no row is hidden and the only merge left is the title's.
  EXPECT_EQ(sheet.at("sheets/0/row_hidden"), "[]");
  EXPECT_EQ(sheet.at("sheets/0/merged"), "[[0,1,0,11]]");
  // The 13-digit code reads as a float; its cell gets the format "0" so every digit prints, while
  // the other rows stay General.
  EXPECT_EQ(columnOf(sheet, 'D', 6),
            (std::vector<std::string>{"B004", "B001", "6908660000001.0", "B002"}));
  // The remark column moves with the sort; row 7 is "-" because the zero row's remark was deleted
  // with its row.
  EXPECT_EQ(columnOf(sheet, 'L', 7),
            (std::vector<std::string>{"备注B004", "备注B001", "备注长码", "备注B002", "-"}));
  EXPECT_EQ(cell(sheet, "D5", "format"), "0");
  EXPECT_EQ(cell(sheet, "D3", "format"), "General");
}

TEST_F(SelfCheckStepTest, FindsThePreviousVarianceWhicheverWayEachExportKeptTheNumber) {
  // Text with leading zeros on one side, a number or other zeros on the other: the same item.
  useFixtures("digits");
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Done);
  // Four previous-variance matches despite the differing forms of the item numbers.
  EXPECT_TRUE(logged("[INFO] 上次差异处理单处理完成，匹配记录: 4 条，耗时: 0.00秒"));
  EXPECT_TRUE(logged("[DEBUG] 删除零值行完成，删除后行数: 5"));
  const auto sheet = readWithXlrd(outputHost());
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  // The surplus, then the zeros as the partition leaves them; "0164" went with 0 both times.
  EXPECT_EQ(columnOf(sheet, 'D', 6),
            (std::vector<std::string>{"M166", "00165", " 000162 ", "163.0"}));
  EXPECT_EQ(columnOf(sheet, 'I', 6), (std::vector<std::string>{"0.0", "3.0", "4.0", "-2.0"}));
}

TEST_F(SelfCheckStepTest, EarlyStopsLeaveTheirErrorOnTheStatusLine) {
  // The step makes no test of step 1: its paths then start at the drive's root.
  auto expectStop = [&](const std::string& entry, const std::string& title,
                        const std::string& text) {
    // Each stop returns MissingInput, ends the log with its ERROR entry, shows one warning box,
    // puts the entry on the status line in red and writes no output; clearing boxes readies the
    // next call.
    EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::MissingInput);
    EXPECT_EQ(stepEntries().back(), "[ERROR] " + entry);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[0].title + "|" + ui.boxes[0].text, title + "|" + text);
    EXPECT_EQ(ui.statusText, "错误: " + entry);
    EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
    EXPECT_FALSE(fs::exists(outputHost()));
    ui.boxes.clear();
  };
  const std::string root0 = run.主文件夹路径;
  // With the main folder path empty the step looks for \系统导出\差异处理单.xls from the drive root, where
  // nothing exists.
  run.主文件夹路径.clear();
  expectStop("差异处理单.xls文件不存在: \\系统导出\\差异处理单.xls", "文件不存在",
             "差异处理单.xls文件不存在！请检查路径：\\系统导出\\差异处理单.xls");

  // The path is restored so the second stop comes from the empty fixture's export, not a missing
  // file.
  run.主文件夹路径 = root0;
  useFixtures("empty");
  expectStop("差异处理单中没有数据", "数据为空", "差异处理单中没有数据！");
}

// An error value where an item number belongs stops the step with a message that names the
// export it stands in.
TEST_F(SelfCheckStepTest, AnErrorValueAsItemNumberNamesItsExport) {
  // The script writes an .xls with a header row, one normal item and a second row whose
  // item-number cell holds an error value.
  const char* script = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("差异处理单")
for col, label in enumerate(["行号", "类别名称", "货号", "品名", "系统库存", "盘点总数量", "盈亏数量"]):
    sheet.write(0, col, label)
sheet.write(1, 0, 1)
sheet.write(1, 2, "A-1")
sheet.write(1, 6, -2)
sheet.write(2, 0, 2)
sheet.row(2).set_cell_error(2, 0x2A)  # #N/A
sheet.write(2, 6, 3)
book.save(sys.argv[1])
)";
  // The loop corrupts the current export, then the previous one; useFixtures("full") runs first
  // each time so only the named file carries the error.
  for (const char* file : {"差异处理单.xls", "上次差异处理单.xls"}) {
    SCOPED_TRACE(file);
    useFixtures("full");
    const fs::path host = root / "系统导出" / file;
    const auto made = runPython("xlwt", script, {host.string()});
    // A SKIP line means the script could not produce the file, so the test is skipped.
    if (!made.empty() && made[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << made[0];
    ui.boxes.clear();
    // An error value leads to Failed, not the MissingInput of the early stops.
    EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Failed);
    ASSERT_FALSE(ui.boxes.empty());
    // The message names the file the error value came from, followed by the error code.
    EXPECT_EQ(ui.boxes.back().text, "发生错误：类型不匹配（文件：" + rootPath() + "\\系统导出\\" +
                                        file + "）\r\n错误代码: 13");
  }
}

TEST_F(SelfCheckStepTest, AnOldOutputInUseTakesTheFailurePath) {
  useFixtures("full");
  // An old output with a lock file beside it makes saving the new output fail.
  std::ofstream(outputHost()) << "old";
  std::ofstream(root / "处理结果/.~lock.4、盘点结束店铺自查提供打印表.xls#") << "lock";
  EXPECT_EQ(steps::盘点结束店铺自查处理(run), StepOutcome::Failed);

  ASSERT_FALSE(ui.boxes.empty());
  const auto& box = ui.boxes.back();
  EXPECT_EQ(box.icon, MessageIcon::Error);
  EXPECT_EQ(box.title, "错误");
  EXPECT_EQ(box.text.rfind("发生错误：", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("\r\n错误代码: 70"), std::string::npos) << box.text;
  // The ERROR entry embeds the whole box text.
  EXPECT_EQ(stepEntries().back(), "[ERROR] 盘点结束店铺自查处理失败: " + box.text);
  EXPECT_EQ(ui.statusText, "处理失败");
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
  EXPECT_EQ(countLevel("SUCCESS"), 0);
  EXPECT_TRUE(ui.openedWorkbooks.empty());
  // The old output keeps its content after the failed save.
  EXPECT_EQ(readFile(outputHost()), "old");
}

}  // namespace
