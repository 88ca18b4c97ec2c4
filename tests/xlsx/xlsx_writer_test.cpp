/*
 * Tests the xlsx writer in two ways. The interop fixture writes the shared shelf workbook before
 * each test, runs a Python script that loads the file with openpyxl and prints key/value facts,
 * and each test compares those facts with expected strings. The standalone tests spoil a fresh
 * copy of the workbook and check that writing throws a platform::Error naming the file and the
 * cause, and leaves no output file. Other tests check limits at their exact boundary, a round trip
 * through readXlsx, and a simulated full disk.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "shelf_workbook.h"
#include "tests/faults/machine_faults.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

using xlsx_test::ScratchDir;

class XlsxWriterInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test is skipped, not failed, when Python or openpyxl cannot run; an empty reason means
    // the check passed.
    if (const auto why = xlsx_test::missingPython("openpyxl"); !why.empty()) GTEST_SKIP() << why;
    writeXlsx(xlsx_test::makeShelfWorkbook(), dir_ / "shelf.xlsx");
    // The script's output is parsed into a map, so each fact is looked up by a key such as "value
    // sheet!cell" or "font sheet!cell".
    facts_ = xlsx_test::parseKeyValues(
        xlsx_test::runPython(STW_TEST_DATA "/dump_openpyxl.py", {(dir_ / "shelf.xlsx").string()}));
  }
  std::string fact(const std::string& key) {
    const auto it = facts_.find(key);
    // This returns a readable placeholder instead of throwing, so a fact the script never printed
    // shows up plainly in the failing EXPECT_EQ message.
    return it == facts_.end() ? "<missing " + key + ">" : it->second;
  }
  ScratchDir dir_;
  std::map<std::string, std::string> facts_;
};

TEST_F(XlsxWriterInterop, OpenpyxlFindsValuesOfEveryType) {
  EXPECT_EQ(fact("sheets"), "说明|电子货架表");
  EXPECT_EQ(fact("active"), "电子货架表");
  EXPECT_EQ(fact("value 电子货架表!A1"), "s:'云泽国内出发店 2025-09-25 14:30 电子货架表'");
  EXPECT_EQ(fact("value 电子货架表!A3"), "n:1");
  EXPECT_EQ(fact("value 电子货架表!B3"), "s:'00123'");
  EXPECT_EQ(fact("value 电子货架表!C4"), "n:6");
  EXPECT_EQ(fact("value 电子货架表!A7"), "b:True");
  EXPECT_EQ(fact("value 电子货架表!B7"), "e:'#N/A'");
  EXPECT_EQ(fact("value 电子货架表!C7"), "s:'=不是公式'");
}

TEST_F(XlsxWriterInterop, OpenpyxlFindsFontsFillsBordersAlignmentAndNumberFormats) {
  EXPECT_EQ(fact("font 电子货架表!A1"), "宋体|16.0|True|False||auto");
  EXPECT_EQ(fact("align 电子货架表!A1"), "center|center|False");
  EXPECT_EQ(fact("font 电子货架表!B2"), "宋体|11.0|True|False||000000");
  EXPECT_EQ(fact("fill 电子货架表!B2"), "solid|FFC000");
  EXPECT_EQ(fact("border 电子货架表!B2"), "thin/000000 thin/000000 thin/000000 thin/000000");
  EXPECT_EQ(fact("fill 电子货架表!A3"), "solid|ADD8E6");
  EXPECT_EQ(fact("fill 电子货架表!A4"), "solid|FFFFFF");
  EXPECT_EQ(fact("font 电子货架表!A3"), "宋体|10.0|False|False||auto");
  EXPECT_EQ(fact("border 电子货架表!A3"), "none/- none/- none/- medium/FF0000");
  EXPECT_EQ(fact("align 电子货架表!B3"), "None|center|True");
  EXPECT_EQ(fact("numfmt 电子货架表!A3"), "#,##0.000");
  EXPECT_EQ(fact("numfmt 电子货架表!B3"), "@");
  EXPECT_EQ(fact("numfmt 电子货架表!C3"), "0");
  EXPECT_EQ(fact("numfmt 电子货架表!D3"), "0.00");
  // The merged title's hidden cells keep their own format (openpyxl hides it: see the XML).
  EXPECT_EQ(fact("xf xl/worksheets/sheet2.xml!D1"), fact("xf xl/worksheets/sheet2.xml!A1"));
}

TEST_F(XlsxWriterInterop, OpenpyxlFindsMergesWidthsAndHeights) {
  EXPECT_EQ(fact("merges 电子货架表"), "A1:D1");
  // Stored widths include the cell padding, as the application stores them.
  EXPECT_EQ(fact("width 电子货架表!A"), "6.7109");
  EXPECT_EQ(fact("width 电子货架表!B"), "19.2852");
  EXPECT_EQ(fact("height 电子货架表!1"), "30.00");
}

TEST_F(XlsxWriterInterop, OpenpyxlFindsThePageSetUp) {
  EXPECT_EQ(fact("page 电子货架表"), "portrait|9|True|1|0");
  EXPECT_EQ(fact("margins 电子货架表"), "0.2 0.2 0.2 0.59 0.3 0.4");
  EXPECT_EQ(fact("center 电子货架表"), "True|False");
  EXPECT_EQ(fact("titles 电子货架表"), "1:2");
  EXPECT_EQ(fact("area 电子货架表"), "A1:D7");
  EXPECT_EQ(fact("gridlines 电子货架表"), "False");
  EXPECT_EQ(fact("gridlines 说明"), "True");
  EXPECT_EQ(fact("printgrid 说明"), "True");
  EXPECT_EQ(fact("printgrid 电子货架表"), "False");
  EXPECT_EQ(fact("rowbreaks 说明"), "2 7");  // the last row of the page before each
  EXPECT_EQ(fact("rowbreaks 电子货架表"), "");
}

TEST_F(XlsxWriterInterop, SheetXmlHoldsTheFootersWithTheirFontCodes) {
  EXPECT_EQ(fact("footer xl/worksheets/sheet2.xml"), std::string("&L&\"宋体,常规\"制表人:&C") +
                                                         xlsx_test::kCenterFooter +
                                                         "&R&\"宋体,常规\"日期:2025-09-25 && 备注");
  EXPECT_EQ(fact("footer xl/worksheets/sheet1.xml"), "");
}

TEST(XlsxWriter, RefusesWhatTheFileCannotHoldWithAClearError) {
  ScratchDir dir;
  // Each case has a label for messages, a function that spoils one thing in the workbook, and a
  // substring the error description must contain.
  struct Case {
    const char* what;
    void (*spoil)(WorkbookModel&);
    const char* cause;
  } cases[] = {
      {"sheet name of 32 characters",
       [](WorkbookModel& b) {
         b.sheet(0).setName("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二");
       },
       "超过 31 个字符"},
      {"footer of 256 characters",
       [](WorkbookModel& b) {
         std::string text;
         // The 254 characters plus the two-character "&L" section code make 256, one over the 255
         // limit.
         for (int i = 0; i < 254; ++i) text += "页";
         b.sheet(1).pageSetup().leftFooter = text;
       },
       "页眉或页脚超过 255 个字符"},
      {"sheet name with a slash", [](WorkbookModel& b) { b.sheet(0).setName("a/b"); },
       "不允许的字符"},
      {"duplicate sheet names", [](WorkbookModel& b) { b.sheet(0).setName("电子货架表"); }, "重复"},
      {"sheet names differing in case only",
       [](WorkbookModel& b) {
         b.sheet(0).setName("Sheet");
         b.sheet(1).setName("SHEET");
       },
       "重复"},
      {"cell text of 32768 characters",
       [](WorkbookModel& b) {
         // 32768 characters is one more than the 32767 named in the expected message.
         b.sheet(1).setValue(9, 1, CellValue::text(std::string(32768, 'x')));
       },
       "单元格文本超过 32767 个字符"},
  };
  for (const Case& c : cases) {
    // Each case gets a new workbook, so a spoil from an earlier case cannot leak into a later one.
    WorkbookModel book = xlsx_test::makeShelfWorkbook();
    c.spoil(book);
    try {
      writeXlsx(book, dir / "bad.xlsx");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const platform::Error& e) {
      // The error must name the target file and give the specific cause, not just report that the
      // write failed.
      EXPECT_EQ(e.number(), platform::error_number::kApplicationDefined) << c.what;
      EXPECT_NE(e.description().find("bad.xlsx"), std::string::npos) << e.description();
      EXPECT_NE(e.description().find(c.cause), std::string::npos)
          << c.what << ": " << e.description();
    }
    // This is checked after either branch: a refused write must leave no file behind, not even a
    // partial one.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.xlsx")) << c.what;
  }
}

TEST(XlsxWriter, FooterOf255ChineseCharactersIsAccepted) {
  ScratchDir dir;
  WorkbookModel book = xlsx_test::makeShelfWorkbook();
  // Resetting the page setup leaves the left footer as the only header or footer text, so only its
  // length is measured.
  book.sheet(1).pageSetup() = PageSetup{};
  std::string chinese;
  for (int i = 0; i < 253; ++i) chinese += "页";  // 759 bytes, 253 characters, + "&L"
  book.sheet(1).pageSetup().leftFooter = chinese;
  EXPECT_NO_THROW(writeXlsx(book, dir / "ok.xlsx"));
}

// The limit counts the characters of the text, not of its stored form.
TEST(XlsxWriter, TextOf32767CharactersNeedingEscapesIsAccepted) {
  ScratchDir dir;
  WorkbookModel book = xlsx_test::makeShelfWorkbook();
  // 32667 + 100 = 32767 characters, exactly the limit. The control characters must be escaped in
  // the XML, so the stored form is longer than the limit, yet the write must succeed and read back
  // unchanged.
  const std::string text = std::string(32667, 'x') + std::string(100, '\x01');
  book.sheet(1).setValue(9, 1, CellValue::text(text));
  writeXlsx(book, dir / "long.xlsx");
  const WorkbookModel back = readXlsx(xlsx_test::readBytes(dir / "long.xlsx"), "long.xlsx");
  EXPECT_EQ(back.sheet(1).value(9, 1).asText(), text);
}

TEST(XlsxWriter, MissingFolderIsAPathErrorNamingTheFileAsShown) {
  ScratchDir dir;
  try {
    // The file is written inside a folder that does not exist. The third argument is the name the
    // user sees, and the error must quote it instead of the scratch path.
    writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "missing" / ".out.xlsx.~tmp",
              "D:\\处理结果\\电子货架表.xlsx");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::error_number::kPathFileAccess);
    EXPECT_TRUE(e.description().starts_with("无法保存文件 D:\\处理结果\\电子货架表.xlsx："))
        << e.description();
  }
}

TEST(XlsxWriter, AFailedWriteSaysSoAndLeavesNoFile) {
  if (const auto why = faults::FileSizeLimit::unavailable(); !why.empty()) GTEST_SKIP() << why;
  ScratchDir dir;
  WorkbookModel book = xlsx_test::makeShelfWorkbook();
  std::mt19937_64 random(7);
  // About two thousand seeded random numbers compress poorly. This makes the package larger than
  // the 4096-byte limit, so the write fails partway and the result is the same on every run.
  for (int r = 10; r < 2000; ++r) book.sheet(1).setValue(r, 1, CellValue::number(random() / 3.0));
  try {
    // The limit object lives only inside the try block around the write.
    const faults::FileSizeLimit full(4096);  // as a full disk
    ASSERT_TRUE(full.ok());
    writeXlsx(book, dir / "full.xlsx", "D:\\处理结果\\电子货架表.xlsx");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.description(),
              "无法保存文件 D:\\处理结果\\电子货架表.xlsx：写入压缩包失败（磁盘已满或无法写入）");
  }
  // Even after a partial write, no file may remain under the target name.
  EXPECT_FALSE(std::filesystem::exists(dir / "full.xlsx"));
}

}  // namespace
}  // namespace spreadsheet::xlsx
