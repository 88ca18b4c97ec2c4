// Step 3: the electronic shelf table.

#include "steps/shelf/shelf_step.h"

#include <gtest/gtest.h>

#include <regex>

#include "run/app_config.h"
#include "tests/steps/step_fixture.h"
#include "tests/support/symbolic_links.h"

namespace {

using workbench::MessageIcon;
using workbench::StepOutcome;

// The shelf table as python3-openpyxl reads it, and its footers from the sheet XML itself.
const char* kOpenpyxlDump = R"(
import sys, re, zipfile, openpyxl
path = sys.argv[1]
book = openpyxl.load_workbook(path)
ws = book.worksheets[0]
print("sheets", ",".join(book.sheetnames), "active", book.active.title)
print("merged", ",".join(str(r) for r in ws.merged_cells.ranges))
print("gridlines", ws.sheet_view.showGridLines)
def rgb(cell):
    fill = cell.fill
    return fill.fgColor.rgb[-6:] if fill is not None and fill.fill_type == "solid" else "-"
a1 = ws["A1"]
print("title", a1.value, a1.font.b, a1.font.sz, rgb(a1), a1.alignment.horizontal,
      ws.row_dimensions[1].height)
# As stored: the file holds the application's width plus its padding (5 -> 5.7109375).
print("widths", [ws.column_dimensions[c].width for c in "ABCDEFGHIJ"])
print("header", [c.value for c in ws[2]][:10], rgb(ws["B2"]), ws["J2"].font.b,
      ws["A2"].alignment.horizontal, ws["A2"].alignment.vertical)
for row in ws.iter_rows(min_row=3, max_row=ws.max_row, max_col=11):
    values = []
    for c in row:
        v = c.value
        if isinstance(v, float) and v == int(v):
            v = int(v)
        values.append("" if v is None else ("'%s" % v if isinstance(v, str) else str(v)))
    print("row", row[0].row, "|".join(values), rgb(row[0]), rgb(row[9]))
c3 = ws["C3"]
print("style", c3.font.name, c3.font.sz, c3.alignment.horizontal, c3.alignment.vertical,
      c3.alignment.wrap_text, c3.border.left.style, c3.border.bottom.style, ws["J1"].border.right.style)
print("formats", ws["A3"].number_format, ws["C3"].number_format, ws["G3"].number_format,
      ws["H3"].number_format, ws["I3"].number_format)
ps = ws.page_setup
m = ws.page_margins
# A missing fitToWidth is 1, the format's default.
fit_width = 1 if ps.fitToWidth is None else ps.fitToWidth
print("page", ws.print_title_rows, ws.print_area, ps.orientation, ps.paperSize, fit_width,
      ps.fitToHeight, ws.sheet_properties.pageSetUpPr.fitToPage, ws.print_options.horizontalCentered)
print("margins", m.left, m.right, m.top, m.bottom, m.footer)
with zipfile.ZipFile(path) as z:
    xml = z.read("xl/worksheets/sheet1.xml").decode("utf-8")
print("footer", re.search(r"<oddFooter>(.*?)</oddFooter>", xml).group(1))
)";

class ShelfStepTest : public StepFixture {
 protected:
  // Uses backslashes so it matches the paths quoted in the step's messages.
  std::string sourceFolder() const { return rootPath() + "\\系统导出\\存货盘点单\\"; }
  std::string target() const { return rootPath() + "\\处理结果\\电子货架表.xlsx"; }
  fs::path targetHost() const { return root / "处理结果/电子货架表.xlsx"; }

  // Checks the whole failure path. The last box is an Error titled 错误, and its text starts with
  // the fixed prefix and carries the code and the place on CRLF lines. The same text is logged at
  // ERROR, the status is red, no SUCCESS entry is logged and no workbook is opened.
  void expectErrorBox(int number, const std::string& from) {
    ASSERT_FALSE(ui.boxes.empty());
    const auto& box = ui.boxes.back();
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.title, "错误");
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(box.text.rfind("生成电子货架表时发生错误：", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("\r\n错误代码：" + std::to_string(number) + "\r\n发生位置：" + from),
              std::string::npos)
        << box.text;
    EXPECT_TRUE(logged("[ERROR] 生成电子货架表失败: " + box.text));
    EXPECT_EQ(ui.statusText, "电子货架表生成失败");
    EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
    EXPECT_EQ(countLevel("SUCCESS"), 0);
    EXPECT_TRUE(ui.openedWorkbooks.empty());
  }
};

// Copies every fixture in data/shelf into the export folder, runs the step, and then checks the
// log, the UI and the written workbook as openpyxl reads it.
TEST_F(ShelfStepTest, OneRowPerItemWithEveryShelf) {
  for (const auto& entry : fs::directory_iterator(fs::path(STW_TEST_DATA) / "shelf")) {
    fs::copy_file(entry.path(), root / "系统导出/存货盘点单" / entry.path().filename());
  }
  EXPECT_EQ(steps::生成电子货架表(run), StepOutcome::Done);

  // Eight .xls files are found. The upper-case extension is kept in Z03.XLS货架, and a file without
  // a shelf name gives 未知货架.
  for (const char* entry : {
           "[INFO] 找到 8 个存货盘点单文件",
           "[DEBUG] 提取货架名称: Z03.XLS货架",
           "[DEBUG] 提取货架名称: 未知货架",
           "[DEBUG] 提取货架名称: A01货架",
           "[DEBUG] 文件 存货盘点单（A01）.xls 处理完成，数据行数: 9",
           "[INFO] 批量处理完成，共处理 6 个文件",  // the two files without data are not counted
           "[INFO] 字典中整合了 10 个不同货号",
           "[SUCCESS] 电子货架表生成完成，耗时: 0 秒",
       }) {
    EXPECT_TRUE(logged(entry)) << entry;
  }
  EXPECT_EQ(countLevel("ERROR"), 0);
  // The fake UI records one yield during the run.
  EXPECT_EQ(ui.yieldCount, 1);
  EXPECT_EQ(ui.openedWorkbooks, std::vector<std::string>{target()});
  EXPECT_EQ(ui.statusText, "成功: 电子货架表生成完成，耗时: 0 秒");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[0].title, "生成成功");
  EXPECT_EQ(ui.boxes[0].text,
            "电子货架表生成完成！\r\n\r\n共处理了 6 个文件\r\n整合了 10 个不同货号\r\n"
            "处理时间：0 秒\r\n文件已保存到：\r\n" +
                target());
  // Nothing is written to the summary folder by this step.
  EXPECT_TRUE(fs::is_empty(root / "处理结果/存货盘点单总和"));

  // The dump is compared line by line; a first line starting with SKIP means python3 or openpyxl
  // cannot run here.
  const auto lines = runPython("openpyxl", kOpenpyxlDump, {targetHost().string()});
  if (!lines.empty() && lines[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << lines[0];
  // The data rows alternate between these two fills from row 3 on. Each row line ends with the
  // fills of columns A and J.
  const std::string blue = "ADD8E6", white = "FFFFFF";
  // Expected: title merged over A1:J1 in bold 16 point on grey, 30 points high, and gridlines
  // hidden. Widths are as stored, each with 0.7109375 of padding. Data rows follow the listing
  // order with serial numbers 1 to 10. Item cells use the text format "@", quantities "0" and
  // price "0.00". Rows 1 and 2 repeat on every page, the print area is A1:J12, and the page is one
  // wide and centred. The footer carries 制表人, page n of m and the date.
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "sheets Sheet1 active Sheet1",
          "merged A1:J1",
          "gridlines False",
          "title 云泽国内出发店 2025-09-25 14:30 生成电子货架表 True 16.0 CCCCCC center 30.0",
          "widths [5.7109375, 15.7109375, 12.7109375, 20.7109375, 15.7109375, 6.7109375, "
          "10.7109375, 10.7109375, 10.7109375, 15.7109375]",
          "header ['序号', '货架位置', '货号', '品名', '规格', '单位', '系统库存', '初盘数量', "
          "'零售价', '备注'] FFA500 True center center",
          // in listing order; the K column of the exports is not carried over
          "row 3 1|'Z03.XLS货架|'Z9|'大写扩展名|'规格|'个|10|8|2.5|| " + blue + " " + blue,
          "row 4 2|'未知货架|'UNK1|'无货架名|'规格|'个|10|8|2.5|| " + white + " " + white,
          // 1货架 is part of 11货架, so it is not added
          "row 5 3|'11货架|'S1|'子串|'规格|'个|10|8|2.5|| " + blue + " " + blue,
          // 00123 and the number 123 are one item; the first file's cells stay
          "row 6 4|'A01货架/B02货架|'123|'矿泉水|'规格|'个|50|48|2|| " + white + " " + white,
          "row 7 5|'A01货架/B02货架|'MT5001|'方便面|'规格|'个|20|18|4.5|| " + blue + " " + blue,
          "row 8 6|'A01货架|'DUP|'同架两次|'规格|'个|5|5|1|| " + white + " " + white,
          "row 9 7|'A01货架/B02货架|'13|'小数货号|'规格|'个|7|7|3.25|| " + blue + " " + blue,
          "row 10 8|'A01货架/B02货架|'123456789012345678|'长货号|'规格|'个|1|1|9.9|| " + white +
              " " + white,
          "row 11 9|'A01货架|'0|'全零货号|'规格|'个|1|1|1|| " + blue + " " + blue,
          "row 12 10|'A01货架|'dup|'小写重复|'规格|'个|1|1|1|| " + white + " " + white,
          "style 宋体 10.0 center center True thin thin thin",
          "formats General @ 0 0 0.00",
          "page $1:$2 ['$A$1:$J$12'] portrait 9 1 0 True True",
          "margins 0.2 0.2 0.2 0.59 0.4",
          "footer &amp;L&amp;\"宋体,常规\"制表人:&amp;C&amp;\"宋体,常规\"第&amp;\"Arial,常规\" "
          "&amp;P &amp;\"宋体,常规\"页共&amp;\"Arial,常规\"&amp;N&amp;\"宋体,常规\"页&amp;R&amp;"
          "\"宋体,常规\"日期:2025-09-25",
      }));
}

// Each case removes one precondition; the step must return MissingInput with a warning box before
// it makes the spreadsheet engine object.
TEST_F(ShelfStepTest, StopsBeforeStartingWithGuidance) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string entry, title, text;
  };
  const std::vector<Case> cases = {
      {"no stocktake folder", [&] { run.主文件夹路径.clear(); },
       "[ERROR] 未创建主文件夹，请先执行第一步", "未创建文件夹",
       "请先点击\"生成盘点文件夹\"按钮创建文件夹！"},
      {"export folder missing", [&] { fs::remove_all(root / "系统导出/存货盘点单"); },
       "[ERROR] 存货盘点单文件夹不存在: " + sourceFolder(), "文件夹不存在",
       "存货盘点单文件夹不存在！请先导出存货盘点单文件到：\r\n" + sourceFolder()},
      {"no xls file", [&] { std::ofstream(root / "系统导出/存货盘点单/a.xlsx") << "x"; },
       "[ERROR] 存货盘点单文件夹中没有找到xls文件", "没有文件",
       "在存货盘点单文件夹中没有找到xls文件！\r\n请将存货盘点单文件导出到：\r\n" + sourceFolder()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The main folder path is saved so the first case's clearing can be undone.
    const std::string root0 = run.主文件夹路径;
    ui.boxes.clear();
    ui.logLines.clear();
    c.setUp();
    EXPECT_EQ(steps::生成电子货架表(run), StepOutcome::MissingInput);
    EXPECT_TRUE(logged(c.entry));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[0].title, c.title);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    // Never logged, so the step stopped before it started the engine.
    EXPECT_FALSE(logged("[INFO] Excel应用程序对象创建成功"));
    // Restores the path and an empty export folder so the next case starts from the fixture's
    // state.
    run.主文件夹路径 = root0;
    fs::remove_all(root / "系统导出/存货盘点单");
    fs::create_directories(root / "系统导出/存货盘点单");
  }
}

// One export has only a header and the other an empty A column, so no file yields a row. The step
// then counts zero files, warns, and writes no table.
TEST_F(ShelfStepTest, NoItemInAnyFileWritesNothing) {
  copyFixtures("系统导出/存货盘点单",
               {"shelf/存货盘点单（仅表头）.xls", "shelf/存货盘点单（空A列）.xls"});
  EXPECT_EQ(steps::生成电子货架表(run), StepOutcome::MissingInput);
  EXPECT_TRUE(logged("[INFO] 批量处理完成，共处理 0 个文件"));
  EXPECT_TRUE(logged("[ERROR] 没有成功处理任何数据"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[0].title, "处理失败");
  EXPECT_EQ(ui.boxes[0].text, "没有成功处理任何数据！");
  EXPECT_FALSE(fs::exists(targetHost()));
  EXPECT_TRUE(ui.openedWorkbooks.empty());
}

// Each failure names the file at fault by its D:\ path, in Chinese.
TEST_F(ShelfStepTest, FailuresAfterTheStartTakeTheErrorPath) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int number;
    const char* from;
    const char* file;  // below the stocktake folder
  };
  const fs::path folder = root / "系统导出/存货盘点单";
  const std::vector<Case> cases = {
      {"sheet with two columns",
       [&] { copyFixtures("系统导出/存货盘点单", {"shelf_narrow/存货盘点单（N1）.xls"}); }, 9,
       "生成电子货架表", "系统导出\\存货盘点单\\存货盘点单（N1）.xls"},
      {"not a workbook",
       [&] { std::ofstream(folder / "存货盘点单（坏）.xls", std::ios::binary) << "\x01\x02\xff"; },
       1004, "电子表格引擎", "系统导出\\存货盘点单\\存货盘点单（坏）.xls"},
      {"previous table still open",
       [&] {
         copyFixtures("系统导出/存货盘点单", {"shelf/存货盘点单（A01）.xls"});
         std::ofstream(targetHost()) << "old";
         std::ofstream(root / "处理结果/.~lock.电子货架表.xlsx#") << "lock";
       },
       70, "文件系统", "处理结果\\电子货架表.xlsx"},
      {"symbolic link in a loop",
       [&] {
         // Without this, the lock file would make this case fail for the wrong reason.
         fs::remove(root / "处理结果/.~lock.电子货架表.xlsx#");  // left by the case before
         copyFixtures("系统导出/存货盘点单", {"shelf/存货盘点单（A01）.xls"});
         // The link names itself, so resolving it loops; code 75 is expected.
         fs::create_symlink("存货盘点单（环）.xls", folder / "存货盘点单（环）.xls");
       },
       75, "文件系统", "系统导出\\存货盘点单\\存货盘点单（环）.xls"},
  };
  // The skip sits inside the loop and applies only to the last case, so the earlier cases run
  // before GTEST_SKIP leaves the test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case; the others have run.
    if (const auto why = stw_testing::symbolicLinksUnavailable();
        c.name == std::string("symbolic link in a loop") && !why.empty()) {
      GTEST_SKIP() << why;
    }
    ui.boxes.clear();
    ui.logLines.clear();
    c.setUp();
    EXPECT_EQ(steps::生成电子货架表(run), StepOutcome::Failed);
    expectErrorBox(c.number, c.from);
    if (!ui.boxes.empty()) {
      const std::string& text = ui.boxes.back().text;
      EXPECT_NE(text.find(rootPath() + "\\" + c.file), std::string::npos) << text;
      EXPECT_EQ(text.find(driveD.string()), std::string::npos) << text;
      // Two Latin words joined by a space would mean an English message reached the box.
      EXPECT_FALSE(std::regex_search(text, std::regex("[A-Za-z]{2,} [A-Za-z]{2,}"))) << text;
    }
    // Each case starts with an empty export folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The old table written by the lock case is still intact after all failures.
  EXPECT_EQ(readFile(targetHost()), "old");
}

// A spreadsheet program's lock and owner files beside the exports, and a lock another
// program holds on them, neither stop the step nor count as exports.
TEST_F(ShelfStepTest, ExportsOpenElsewhereAreReadAndTheirLockFilesAreNoInputs) {
  copyFixtures("系统导出/存货盘点单",
               {"shelf/存货盘点单（A01）.xls", "shelf/存货盘点单（B02）.xls"});
  const fs::path folder = root / "系统导出/存货盘点单";
  // Streaming the literal writes it only up to its first null character.
  std::ofstream(folder / "~$存货盘点单（A01）.xls", std::ios::binary) << "\x05clerk\0\0";
  std::ofstream(folder / ".~lock.存货盘点单（B02）.xls#") << "clerk,host,2025-09-25;";
  EXPECT_EQ(steps::生成电子货架表(run), StepOutcome::Done);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_TRUE(logged("[INFO] 找到 2 个存货盘点单文件"));
  EXPECT_TRUE(fs::exists(targetHost()));
}

}  // namespace
