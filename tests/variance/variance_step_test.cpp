// Step 4: the first-count review sheet, the recount item list and the print question.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/variance/variance_fixture.h"

namespace {

using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

class VarianceStepTest : public VarianceFixture {
 protected:
  void expectFailure(const std::string& description, int number) {
    const std::string entry = "[ERROR] 盘点报表盘点差异处理失败: " + description;
    EXPECT_TRUE(logged(entry)) << ::testing::PrintToString(entries());
    ASSERT_FALSE(ui.boxes.empty());
    const auto& box = ui.boxes.back();
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.title, "错误");
    EXPECT_EQ(box.text, "发生错误：" + description + "\r\n错误代码: " + std::to_string(number));
    EXPECT_EQ(ui.statusText, "处理失败");
    EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
    EXPECT_EQ(countLevel("SUCCESS"), 0);
    EXPECT_TRUE(ui.openedWorkbooks.empty());
  }
};

// The report of tests/variance/data sorted by shelf position: ascending, "未找到" after the
// Latin shelf names, the row without an item number last.
struct ReviewRow {
  const char* shelf;
  const char* item;
  const char* difference;  // column I
  const char* precount;    // column J ("<missing>": empty)
  const char* differenceFill;
};
constexpr ReviewRow kSorted[] = {
    {"A01", "A 200", "3.0", "<missing>", kNoFill},  // second lookup; no quantity
    {"A02", "ZERO1", "-1.5", "0.0", kYellow},       // a pre-count total of 0 is written
    {"B01", " B300 ", "0.0", "4.0", kNoFill},
    {"B02", "A100", "-2.0", "5.0", kYellow},
    {"C03", "000123", "待查", "9.0", kLightBlue},     // shelf table holds 123; text keeps its fill
    {"D04", "EMPTYQ", "-2.0", "<missing>", kYellow},  // empty total there
    {"未找到", "X999", "0.0", "11.0", kNoFill},
    {"未找到", "M?5", "1.0", "<missing>", kNoFill},  // "?" is no wildcard: MX5 is another item
    {"<missing>", "<missing>", "<missing>", "<missing>", kNoFill},  // no item number
};

TEST_F(VarianceStepTest, ReviewSheetAndItemListInShelfOrder) {
  placeInputs();
  EXPECT_EQ(runStep(), StepOutcome::Done);

  const std::vector<std::string> expected = {
      "[INFO] 开始执行盘点报表盘点差异处理",
      "[INFO] Excel应用程序对象创建成功",
      "[INFO] 打开主工作簿成功: " + windowsPath(workspace::rel::kCountVarianceReport),
      "[INFO] 清空B列内容完成，数据行数: 10",
      "[INFO] 删除指定列完成",
      "[INFO] 使用第一个工作表作为电子货架表",
      "[INFO] 电子货架表数据行数: 9",
      "[INFO] 复制货架号到临时列完成",
      "[INFO] 创建查找范围完成",
      "[INFO] VLOOKUP填充货架号数据完成",
      "[INFO] 关闭电子货架表工作簿",
      "[INFO] 添加三列完成，当前总列数: 12",
      "[INFO] 打开预盘单工作簿成功",
      "[INFO] 预盘单数据行数: 8",
      "[INFO] VLOOKUP填充预盘仓库数据完成",
      "[INFO] 关闭预盘单工作簿",
      "[INFO] 最终数据行数: 12, 列数: 12",
      "[DEBUG] 添加边框完成",
      "[INFO] 删除底部2行完成，新行数: 10",
      "[INFO] 按B列排序完成",
      "[INFO] 插入标题行完成",
      "[DEBUG] A列重新编号完成",
      "[DEBUG] 设置行着色完成",
      "[DEBUG] 负值标黄完成",
      "[DEBUG] 调整列宽完成",
      "[DEBUG] 设置字体格式完成",
      "[DEBUG] 设置打印格式完成",
      "[INFO] 文件保存成功: " + windowsPath(workspace::rel::kReviewSheet),
      "[INFO] 货号导出成功: " + windowsPath(workspace::rel::kRecountItemList) + ", 货号数量: 8",
      "[INFO] 用户取消打印，保持文件打开",
      "[SUCCESS] 盘点报表盘点差异处理完成",
  };
  EXPECT_EQ(stepEntries(), expected);
  // One yield after each of the eleven status captions.
  EXPECT_EQ(ui.yieldCount, 11);

  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui.boxes[0].title, "完成");
  EXPECT_EQ(ui.boxes[0].text,
            "处理完成！文件已保存至：\r\n" + windowsPath(workspace::rel::kReviewSheet) +
                "\r\n\r\n货号已导出至：\r\n" + windowsPath(workspace::rel::kRecountItemList) +
                "\r\n共导出 8 个货号\r\n\r\n是否立即打印？");
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "完成");
  EXPECT_EQ(ui.boxes[1].text, "文件已打开，请手动操作。");
  EXPECT_EQ(ui.openedWorkbooks,
            std::vector<std::string>{windowsPath(workspace::rel::kReviewSheet)});

  // The list: the item numbers as the report holds them, CR LF, a final empty line.
  EXPECT_EQ(readFile(itemList()),
            "A 200\r\nZERO1\r\n B300 \r\nA100\r\n000123\r\nEMPTYQ\r\nX999\r\nM?5\r\n\r\n");

  // The inputs are unchanged: the shelf table has no temporary column.
  EXPECT_TRUE(readFile(host(workspace::rel::kShelfTable)) ==
              readFile(fs::path(STW_TEST_DATA) / "shelf.xlsx"));

  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(at(sheet, "sheets/0/name"), "盘点差异");
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), "11");
  EXPECT_EQ(at(sheet, "sheets/0/merged"), "[[0,1,0,12]]");
  EXPECT_EQ(cell(sheet, "A1"), "云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表");
  EXPECT_EQ(cell(sheet, "A1", "fill"), "[204,204,204]");
  EXPECT_EQ(cell(sheet, "A1", "font/bold"), "true");
  EXPECT_EQ(cell(sheet, "A1", "font/height"), "320");
  EXPECT_EQ(cell(sheet, "A1", "halign"), "2");
  EXPECT_EQ(cell(sheet, "A1", "valign"), "1");
  EXPECT_EQ(at(sheet, "sheets/0/row_heights/0"), "600");

  const char* headers[] = {"序号",     "货架号",   "条码",     "货号",     "品名",         "单位",
                           "账面数量", "盘点数量", "盈亏数量", "预盘仓库", "复盘卖场数量", "备注"};
  for (int c = 0; c < 12; ++c) {
    const std::string name = std::string(1, static_cast<char>('A' + c)) + "2";
    EXPECT_EQ(cell(sheet, name), headers[c]);
    EXPECT_EQ(cell(sheet, name, "fill"), "[255,165,0]") << name;
    EXPECT_EQ(cell(sheet, name, "font/bold"), "true") << name;
    EXPECT_EQ(cell(sheet, name, "font/name"), "宋体") << name;
    EXPECT_EQ(cell(sheet, name, "borders"), "[1,1,1,1]") << name;
  }

  int row = 3;
  for (const auto& expect : kSorted) {
    const std::string r = std::to_string(row);
    const bool odd = row % 2 == 1;
    EXPECT_EQ(cell(sheet, "A" + r), std::to_string(row - 2) + ".0");
    EXPECT_EQ(cell(sheet, "B" + r), expect.shelf == std::string("<missing>") ? "" : expect.shelf)
        << r;
    if (expect.item != std::string("<missing>")) EXPECT_EQ(cell(sheet, "D" + r), expect.item);
    if (expect.difference != std::string("<missing>")) {
      EXPECT_EQ(cell(sheet, "I" + r), expect.difference) << r;
    }
    EXPECT_EQ(cell(sheet, "J" + r) == "" ? "<missing>" : cell(sheet, "J" + r), expect.precount)
        << r;
    for (const char* column : {"A", "B", "D", "H", "J", "L"}) {
      EXPECT_EQ(cell(sheet, column + r, "fill"), odd ? kLightBlue : kNoFill) << column << r;
      EXPECT_EQ(cell(sheet, column + r, "font/name"), "宋体");
      EXPECT_EQ(cell(sheet, column + r, "font/height"), "240");
      EXPECT_EQ(cell(sheet, column + r, "wrap"), "true");
      EXPECT_EQ(cell(sheet, column + r, "borders"), "[1,1,1,1]");
    }
    EXPECT_EQ(cell(sheet, "I" + r, "fill"), expect.differenceFill) << r;
    for (const char* column : {"G", "H", "I", "J"}) {
      EXPECT_EQ(cell(sheet, column + r, "format"), "General") << column << r;
    }
    ++row;
  }

  // Widths as set, to the pixel (the file stores them with the cell padding).
  const double widths[] = {5, 10, 12.3, 15, 22, 5, 8, 8, 8, 8, 12, 22};
  for (int c = 0; c < 12; ++c) {
    const double stored = std::stod(at(sheet, "sheets/0/col_widths/" + std::to_string(c)));
    EXPECT_NEAR((std::floor((stored + 18) / 256 * 7) - 5) / 7, widths[c], 1.0 / 7) << c;
  }

  const std::string page = "sheets/0/page/";
  EXPECT_EQ(
      at(sheet, page + "footer"),
      "&L&\"宋体,常规\"复查人:&C&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,"
      "常规\"&N&\"宋体,常规\"页&R&\"宋体,常规\"日期:2025-09-25");
  // The header is the export's own (python3-xlwt writes "&P"): the step sets none.
  const std::pair<const char*, const char*> setup[] = {
      {"header", "&C&P"},        {"paper", "9"},           {"portrait", "true"},
      {"fit_to_page", "true"},   {"fit_wide", "1"},        {"fit_tall", "0"},
      {"left_margin", "0.2"},    {"right_margin", "0.2"},  {"top_margin", "0.2"},
      {"bottom_margin", "0.59"}, {"footer_margin", "0.4"}, {"center_horizontally", "true"},
  };
  for (const auto& [key, value] : setup) EXPECT_EQ(at(sheet, page + key), value) << key;
  // Rows 1 and 2 repeat on every page; no print area.
  EXPECT_EQ(at(sheet, "names/count"), "1");
  EXPECT_EQ(at(sheet, "names/0/name"), "Print_Titles");
  EXPECT_EQ(at(sheet, "names/0/area"), "[0,1,0,2,0,256]");
}

TEST_F(VarianceStepTest, ShelfSheetNamedMergedIsPreferredAndARunReplacesTheFiles) {
  placeInputs("report.xls", "shelf_named.xlsx");
  fs::create_directories(reviewSheet().parent_path());
  std::ofstream(reviewSheet()) << "old";
  std::ofstream(itemList()) << "old";
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_FALSE(logged("[INFO] 使用第一个工作表作为电子货架表"));
  EXPECT_EQ(crlfLines(itemList()).front(), "A 200");
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(cell(sheet, "B3"), "A01");
}

TEST_F(VarianceStepTest, ShortShelfTableMarksEveryItemNotFound) {
  placeInputs("report.xls", "shelf_short.xlsx");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_TRUE(logged("[INFO] 电子货架表数据行数: 2"));
  EXPECT_FALSE(logged("[INFO] 复制货架号到临时列完成"));
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  // Every item not found keeps the report's order; the row without an item number is last.
  const char* items[] = {"A100", "A 200", "X999", "000123", "ZERO1", "M?5", " B300 ", "EMPTYQ"};
  for (int r = 3; r <= 10; ++r) {
    EXPECT_EQ(cell(sheet, "B" + std::to_string(r)), "未找到") << r;
    EXPECT_EQ(cell(sheet, "D" + std::to_string(r)), items[r - 3]) << r;
  }
  EXPECT_EQ(cell(sheet, "B11"), "");
}

TEST_F(VarianceStepTest, HeaderOnlyReportSavesTitleAndHeaderAndWritesNoList) {
  placeInputs("report_header_only.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_TRUE(logged("[INFO] 清空B列内容完成，数据行数: 1"));
  EXPECT_TRUE(logged("[INFO] 删除底部2行完成，新行数: 1"));
  EXPECT_FALSE(logged("[INFO] 按B列排序完成"));
  EXPECT_TRUE(logged("[WARN] 没有找到货号数据"));
  EXPECT_FALSE(fs::exists(itemList()));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes[0].text.find("\r\n共导出 0 个货号\r\n"), std::string::npos);
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), "2");
  EXPECT_EQ(cell(sheet, "B2"), "货架号");
  EXPECT_EQ(cell(sheet, "J2"), "预盘仓库");
}

// How many items survive the trailer deletion, by the rows below the items.
struct TrailerCase {
  const char* report;
  const char* deletedEntry;
  int nrows;  // title, header and the items
};
class TrailerRows : public VarianceStepTest, public ::testing::WithParamInterface<TrailerCase> {};

TEST_P(TrailerRows, OnlyRowsBelowTheItemsAreDeleted) {
  placeInputs(GetParam().report);
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_TRUE(logged(GetParam().deletedEntry)) << ::testing::PrintToString(entries());
  EXPECT_FALSE(logged("[INFO] 按B列排序完成"));
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), std::to_string(GetParam().nrows));
  EXPECT_EQ(cell(sheet, "D3"), "A100");
  EXPECT_EQ(cell(sheet, "B3"), "B02");
  EXPECT_EQ(cell(sheet, "A3"), "1.0");
  EXPECT_EQ(cell(sheet, "I3", "fill"), kYellow);
  EXPECT_EQ(readFile(itemList()), "A100\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, TrailerRows,
    ::testing::Values(
        // Two trailer rows go.
        TrailerCase{"report_one_row.xls", "[INFO] 删除底部2行完成，新行数: 2", 3},
        // The last row of H to Q is 2: nothing is deleted.
        TrailerCase{"report_one_row_no_trailer.xls", "[INFO] 删除底部2行完成，新行数: 2", 3},
        // One trailer row: it goes, the item stays.
        TrailerCase{"report_one_row_one_trailer.xls", "[INFO] 删除底部2行完成，新行数: 2", 3}));

// "合计" and "制单人：店长" in column A are no sequence numbers: both trailer rows go.
TEST_F(VarianceStepTest, TrailerLabelledInColumnAIsRemoved) {
  placeInputs("report_label_in_a.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_TRUE(logged("[INFO] 删除底部2行完成，新行数: 3"));
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), "4");
  EXPECT_EQ(cell(sheet, "A4"), "2.0");
  EXPECT_EQ(readFile(itemList()), "A 200\r\nA100\r\n\r\n");
}

// Items below the header but no sequence number in column A: the step stops before it
// changes or saves anything, as steps 5 and 6 do for a report without data.
TEST_F(VarianceStepTest, ReportWithoutSequenceNumbersStops) {
  placeInputs("report_no_sequence.xls");
  EXPECT_EQ(runStep(), StepOutcome::MissingInput);
  EXPECT_EQ(stepEntries().back(), "[ERROR] 盘点差异报表中没有数据：A列（序号）为空");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[0].title, "数据为空");
  EXPECT_EQ(ui.boxes[0].text, "盘点差异报表中没有数据！A列（序号）为空，请检查导出的报表。");
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
  EXPECT_EQ(countLevel("SUCCESS"), 0);
  EXPECT_FALSE(fs::exists(reviewSheet()));
  EXPECT_FALSE(fs::exists(itemList()));
}

// One line per item: a line break or another control character inside an item number
// becomes a space, an error value is no item number; each with a WARN entry. A 13-digit item
// number stored as a number prints with every digit.
TEST_F(VarianceStepTest, ItemListHasOneLinePerItemAndNoErrorValues) {
  placeInputs("report_odd_items.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_EQ(readFile(itemList()), "A100\r\nMT5001 MT9999\r\nB 300 \r\n6908660000001\r\n\r\n");
  EXPECT_TRUE(logged("[INFO] 货号导出成功: " + windowsPath(workspace::rel::kRecountItemList) +
                     ", 货号数量: 4"));
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(cell(sheet, "D7"), "6908660000001.0");
  EXPECT_EQ(cell(sheet, "D7", "format"), "0");
  EXPECT_EQ(cell(sheet, "D3", "format"), "General");  // a text keeps its format
  const std::vector<std::string> warnings = {
      "[WARN] 第 4 行的货号含换行或控制字符，已替换为空格后导出: MT5001 MT9999",
      "[WARN] 第 5 行的货号是错误值 #N/A，未导出",
      "[WARN] 第 6 行的货号含换行或控制字符，已替换为空格后导出: B 300 ",
  };
  for (const auto& warning : warnings) EXPECT_TRUE(logged(warning)) << warning;
  EXPECT_EQ(countLevel("WARN"), 3);
}

// The export hides A100's row and merges two cells of A 200's; after the sort neither may
// hide or cover another item: every data row shows and the merge is undone, with WARN
// entries naming the report.
TEST_F(VarianceStepTest, HiddenRowsAndMergesOfTheExportDoNotLandOnOtherItems) {
  placeInputs("report_hidden_merged.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  const std::string report = "（文件：" + windowsPath(workspace::rel::kCountVarianceReport) + "）";
  EXPECT_TRUE(
      logged("[WARN] 已显示导出表中隐藏的数据行，以免排序后隐藏其他货品: 第 2 行" + report));
  EXPECT_TRUE(logged(
      "[WARN] 已取消导出表数据行（第 2 至 4 行）中的合并单元格，以免排序后覆盖其他货品" + report));
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(at(sheet, "sheets/0/row_hidden"), "[]");
  EXPECT_EQ(at(sheet, "sheets/0/merged"), "[[0,1,0,12]]");
  EXPECT_EQ(cell(sheet, "D3"), "A 200");
  EXPECT_EQ(cell(sheet, "D4"), "A100");
  EXPECT_EQ(cell(sheet, "E4"), "商品1");
}

// A report that fills an .xls sheet (65,535 items and the header) has no room for the
// title row: the step stops before saving, naming the report, rather than drop an item.
TEST_F(VarianceStepTest, AFullSheetStopsBeforeTheTitleRowPushesAnItemOff) {
  const char* script = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("盘点差异")
for c, text in enumerate(["序号", "仓库", "条码", "类别", "货号", "品名", "单位", "账面数量"]):
    sheet.write(0, c, text)
for r in range(1, 65536):
    sheet.write(r, 0, r)
    sheet.write(r, 4, "I%05d" % r)
    sheet.write(r, 7, 1)
book.save(sys.argv[1])
)";
  placeInputs();
  const auto made =
      runPython("xlwt", script, {host(workspace::rel::kCountVarianceReport).string()});
  if (!made.empty() && made[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << made[0];
  EXPECT_EQ(runStep(), StepOutcome::Failed);
  expectFailure("无法插入行：工作表“盘点差异”已满，插入会把第 65536 行的数据移出工作表（文件：" +
                    windowsPath(workspace::rel::kCountVarianceReport) + "）",
                1004);
  EXPECT_FALSE(fs::exists(reviewSheet()));
  EXPECT_FALSE(fs::exists(itemList()));
}

TEST_F(VarianceStepTest, AnHtmlExportIsSavedAsAGenuineExcel97Workbook) {
  placeInputs("report_html.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_EQ(readFile(reviewSheet()).substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  const auto sheet = readReviewSheet();
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), "4");
  EXPECT_EQ(cell(sheet, "B3"), "A02");
  EXPECT_EQ(cell(sheet, "D3"), "ZERO1");
  EXPECT_EQ(cell(sheet, "I3"), "-1.5");
  EXPECT_EQ(cell(sheet, "I3", "fill"), kYellow);
  EXPECT_EQ(cell(sheet, "B4"), "B02");
}

// An input that another program holds open is still read (the step only reads it).
TEST_F(VarianceStepTest, AShelfTableHeldOpenElsewhereIsStillRead) {
  placeInputs();
  holdOpen(workspace::rel::kShelfTable);
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_TRUE(fs::exists(reviewSheet()));
  EXPECT_TRUE(readFile(host(workspace::rel::kShelfTable)) ==
              readFile(fs::path(STW_TEST_DATA) / "shelf.xlsx"));
}

TEST_F(VarianceStepTest, WithoutStocktakeFolderNothingStarts) {
  run.主文件夹路径.clear();
  EXPECT_EQ(runStep(), StepOutcome::MissingInput);
  EXPECT_TRUE(logged("[ERROR] 未创建主文件夹，请先执行第一步"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[0].title, "未创建文件夹");
  EXPECT_EQ(ui.boxes[0].text, "请先点击\"生成盘点文件夹\"按钮创建文件夹！");
  EXPECT_FALSE(logged("[INFO] Excel应用程序对象创建成功"));
}

// Each input missing, and each output held open by another program: the failure path,
// nothing saved that was not saved before the failure, the inputs unchanged.
struct FailureCase {
  const char* name;
  std::string_view missing;  // input not placed
  std::string_view held;     // output held open
  const char* lastEntry;     // the last entry before the error
  int number;
  bool sheetSaved;
};
class Failures : public VarianceStepTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, EndOnTheFailurePath) {
  const auto& c = GetParam();
  placeInputs();
  if (!c.missing.empty()) fs::remove(host(c.missing));
  if (!c.held.empty()) {
    std::ofstream(host(c.held)) << "old";
    holdOpen(c.held);
  }
  EXPECT_EQ(runStep(), StepOutcome::Failed);
  ASSERT_FALSE(ui.boxes.empty());
  const std::string text = ui.boxes.back().text;
  const std::string description = text.substr(std::string("发生错误：").size(),
                                              text.find("\r\n") - std::string("发生错误：").size());
  EXPECT_FALSE(description.empty());
  expectFailure(description, c.number);
  const auto all = stepEntries();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], c.lastEntry);
  EXPECT_EQ(fs::exists(reviewSheet()), c.sheetSaved);
  if (!c.held.empty()) EXPECT_EQ(readFile(host(c.held)), "old");
  // The inputs that were there are unchanged.
  const std::pair<std::string_view, const char*> inputs[] = {
      {workspace::rel::kCountVarianceReport, "report.xls"},
      {workspace::rel::kShelfTable, "shelf.xlsx"},
      {workspace::rel::kPreCountTotal, "summary.xls"}};
  for (const auto& [input, fixture] : inputs) {
    if (input == c.missing) continue;
    EXPECT_TRUE(readFile(host(input)) == readFile(fs::path(STW_TEST_DATA) / fixture)) << fixture;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(
        FailureCase{"NoReport",
                    workspace::rel::kCountVarianceReport,
                    {},
                    "[INFO] Excel应用程序对象创建成功",
                    53,
                    false},
        FailureCase{
            "NoShelfTable", workspace::rel::kShelfTable, {}, "[INFO] 删除指定列完成", 53, false},
        FailureCase{"NoSummary",
                    workspace::rel::kPreCountTotal,
                    {},
                    "[INFO] 添加三列完成，当前总列数: 12",
                    53,
                    false},
        FailureCase{"ReviewSheetInUse",
                    {},
                    workspace::rel::kReviewSheet,
                    "[DEBUG] 设置打印格式完成",
                    70,
                    true},
        FailureCase{
            "ItemListInUse",
            {},
            workspace::rel::kRecountItemList,
            "[INFO] 文件保存成功: D:\\云泽国内出发店 2025-09-25 盘点\\处理结果\\1、店铺初盘-"
            "复查打印表.xls",
            70,
            true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
