/*
 * Checks the three readers that turn exported files into a WorkbookModel: HTML tables,
 * SpreadsheetML 2003 XML and delimited text. Each test feeds raw bytes, from a fixture under
 * STW_TEST_DATA or an inline string, together with a file name used for naming. It then inspects
 * sheet names, cell values, styles, merges and sizes through the model. Failures must arrive as
 * platform::Error whose description starts by naming the file. Cut or bit-flipped inputs must
 * either read or raise such an error.
 */
#include "platform/spreadsheet/formats/import/export_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/error.h"

namespace spreadsheet::import {
namespace {

// Reads the whole fixture as bytes. A missing file is reported, but the function returns an empty
// vector, so the test goes on and fails on its content checks.
std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(STW_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the text's bytes unchanged, so a UTF-8 literal reaches the reader as UTF-8 with no
// declared encoding.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// Resolves the style index stored on a first-sheet cell through the workbook's shared style table.
const Style& styleAt(const WorkbookModel& book, int row, int col) {
  return book.styles().get(book.sheet(0).styleAt(row, col));
}

TEST(HtmlTable, ReadsAPointOfSaleReportInGb2312) {
  const WorkbookModel book =
      readHtmlTable(fixture("pos_report_gbk.xls"), "D:\\导出\\盘点报表-盘点差异.xls");
  ASSERT_EQ(book.sheetCount(), 1);
  const SheetModel& s = book.sheet(0);
  // The sheet takes the file name without folder or extension, while the title cell keeps its own
  // dash, which differs from the file name's hyphen.
  EXPECT_EQ(s.name(), "盘点报表-盘点差异");
  EXPECT_EQ(s.value(1, 1), CellValue::text("盘点报表—盘点差异"));
  EXPECT_EQ(s.value(2, 1), CellValue::text("货号"));
  EXPECT_TRUE(styleAt(book, 2, 1).font.bold);  // <th>
  // A text-formatted class keeps leading zeros; an unformatted cell becomes a number.
  EXPECT_EQ(s.value(3, 1), CellValue::text("00123"));
  EXPECT_EQ(styleAt(book, 3, 1).numberFormat, "@");
  EXPECT_EQ(s.value(4, 1), CellValue::number(123));
  // 16 digits cannot be a number without losing one; 13 can, unless formatted as text.
  EXPECT_EQ(s.value(3, 2), CellValue::text("6901234567890123"));
  EXPECT_EQ(s.value(4, 2), CellValue::text("6901234567890"));
  EXPECT_EQ(s.value(5, 2), CellValue::text("000456"));  // x:str
  EXPECT_EQ(s.value(3, 3), CellValue::text("矿泉水\xC2\xA0"
                                           "550ml\n（箱）"));
  // Entities are decoded, so &, < and > appear as plain characters.
  EXPECT_EQ(s.value(4, 3), CellValue::text("薯片 & 饼干"));
  EXPECT_EQ(s.value(5, 3), CellValue::text("口香糖<薄荷>"));
  EXPECT_EQ(s.value(6, 3), CellValue::text("糖果 散装"));
  EXPECT_EQ(s.value(3, 4), CellValue::number(-3));
  EXPECT_EQ(s.value(4, 4), CellValue::number(12));
  EXPECT_EQ(s.value(5, 4), CellValue::number(0.5));
  // The value 0.5 carries the 0% format, so it displays as a percentage.
  EXPECT_EQ(styleAt(book, 5, 4).numberFormat, "0%");
  EXPECT_EQ(s.value(3, 5), CellValue::number(1234.5));
  EXPECT_EQ(s.value(4, 5), CellValue::number(-5.5));
  EXPECT_EQ(s.value(5, 5), CellValue::number(8));  // "¥8"
  // A lone dash is not a number and stays text.
  EXPECT_EQ(s.value(6, 5), CellValue::text("-"));
  // The rowspan pushes the next row's cells one column right.
  EXPECT_EQ(s.value(6, 2), CellValue::number(789));
  // One merge spans the title across columns 1 to 5 of row 1, and the rowspan makes another over
  // rows 5 and 6 of column 1.
  EXPECT_EQ(s.merges(), (std::vector<CellRange>{{{1, 1}, {1, 5}}, {{5, 1}, {6, 1}}}));
  EXPECT_EQ(s.lastRow(), 6);  // the second table is not read
}

// Cells without end tags are closed by the next <td> or <tr>, tag case is ignored, and both hex
// and decimal character references decode: &#x42; gives B and &#49; gives 1. The bytes count as
// UTF-8 even though nothing declares it.
TEST(HtmlTable, ToleratesMissingEndTagsAndUndeclaredUtf8) {
  const WorkbookModel book = readHtmlTable(
      bytesOf("<table><tr><td>货号<td>数量<tr><TD>A&#x42;C<TD>&#49;2</table>"), "x.xls");
  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.value(1, 2), CellValue::text("数量"));
  EXPECT_EQ(s.value(2, 1), CellValue::text("ABC"));
  // The decoded "12" is then converted like any other cell, becoming a number.
  EXPECT_EQ(s.value(2, 2), CellValue::number(12));
}

// The error carries the application-defined number, and its description names both the file and
// the cause.
TEST(HtmlTable, PageWithoutATableIsAClearError) {
  try {
    readHtmlTable(bytesOf("<html><body>没有数据</body></html>"), "盘点报表.xls");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::error_number::kApplicationDefined);
    EXPECT_EQ(e.description(),
              "无法打开文件 盘点报表.xls：不是有效的 Excel 文件（网页中没有表格）");
  }
}

TEST(SpreadsheetMl2003, ReadsSheetsCellsStylesMergesAndWidths) {
  const WorkbookModel book = readSpreadsheetMl2003(fixture("pos_sheet_2003.xls"), "存货盘点单.xls");
  ASSERT_EQ(book.sheetCount(), 2);
  EXPECT_EQ(book.sheet(1).name(), "备注");
  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.name(), "存货盘点单");
  EXPECT_EQ(s.value(1, 1), CellValue::text("存货盘点单"));
  // ss:Index attributes jump columns and rows ahead, leaving the skipped cells empty.
  EXPECT_EQ(s.value(2, 4), CellValue::text("数量"));  // ss:Index skips column 3
  EXPECT_EQ(s.value(3, 1), CellValue::text("00123"));
  EXPECT_EQ(s.value(3, 2), CellValue::text("矿泉水"));  // rich text runs joined
  EXPECT_EQ(s.value(3, 4), CellValue::number(12.5));
  EXPECT_EQ(s.value(3, 5), CellValue::boolean(true));
  EXPECT_EQ(s.value(3, 6), CellValue::error(ErrorCode::NA));
  EXPECT_EQ(s.value(5, 2), CellValue::number(-3));  // ss:Index skips row 4
  EXPECT_EQ(s.merges(), (std::vector<CellRange>{{{1, 1}, {1, 4}}, {{3, 1}, {4, 1}}}));

  const Style& title = styleAt(book, 1, 1);
  EXPECT_EQ(title.font.name, "宋体");
  EXPECT_EQ(title.font.size, 16);
  EXPECT_TRUE(title.font.bold);
  EXPECT_EQ(title.font.color, (Rgb{255, 0, 0}));
  EXPECT_EQ(title.horizontal, HorizontalAlignment::Center);
  const Style& head = styleAt(book, 2, 1);
  EXPECT_EQ(head.fill, (Rgb{255, 192, 0}));
  EXPECT_EQ(head.borders.bottom, (BorderLine{BorderStyle::Medium, Rgb{0, 0, 255}}));
  EXPECT_EQ(head.borders.left.style, BorderStyle::Thin);
  EXPECT_EQ(head.font.size, 12);  // from the Default style
  EXPECT_EQ(styleAt(book, 3, 1).numberFormat, "@");
  EXPECT_EQ(styleAt(book, 3, 4).numberFormat, "0.00");
  EXPECT_TRUE(styleAt(book, 3, 4).wrapText);
  EXPECT_EQ(book.styles().defaultStyle().font.size, 12);

  // Widths are in character units, and the expected values equal (px − 5) / 7: (100 − 5) / 7 ≈
  // 13.57 and (200 − 5) / 7 ≈ 27.86. Column 2 has no entry, so findColumn returns nothing for it.
  EXPECT_NEAR(s.findColumn(1)->width.value(), 13.57, 0.01);  // 75 pt = 100 px
  EXPECT_FALSE(s.findColumn(2));
  EXPECT_NEAR(s.findColumn(3)->width.value(), 27.86, 0.01);  // 150 pt = 200 px, with Span
  EXPECT_NEAR(s.findColumn(4)->width.value(), 27.86, 0.01);
  EXPECT_EQ(s.findRowInfo(1)->height, 30);
  EXPECT_FALSE(s.displayGridlines());
  EXPECT_EQ(s.pageSetup().orientation, Orientation::Landscape);
}

// This fixture comes from a different writer and must give the same kinds of values: text keeping
// its leading zeros, and numbers.
TEST(SpreadsheetMl2003, ReadsWhatLibreOfficeWrote) {
  const WorkbookModel book = readSpreadsheetMl2003(fixture("libreoffice_2003.xml"), "lo.xml");
  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.name(), "lo2003");
  EXPECT_EQ(s.value(2, 1), CellValue::text("00123"));
  EXPECT_EQ(s.value(2, 2), CellValue::number(12.5));
  EXPECT_EQ(s.value(3, 2), CellValue::number(-3));
}

// Each damaged input must fail with the file-naming prefix and a cause naming the fault: unclosed
// XML, a root that is not a workbook, no worksheet, a row index too large, a Number cell holding
// letters, or a merge too wide.
TEST(SpreadsheetMl2003, DamagedOrForeignXmlIsAClearError) {
  const struct {
    const char* xml;
    const char* cause;
  } cases[] = {
      {"<Workbook><Worksheet><Table><Row>", "XML 格式错误"},
      {"<html><body/></html>", "XML 不是工作簿"},
      {"<Workbook/>", "没有工作表"},
      {"<Workbook><Worksheet><Table><Row ss:Index=\"2000000\"/></Table></Worksheet></Workbook>",
       "行号超出范围"},
      {"<Workbook><Worksheet><Table><Row><Cell><Data ss:Type=\"Number\">abc</Data></Cell></Row>"
       "</Table></Worksheet></Workbook>",
       "数值无效"},
      {"<Workbook><Worksheet><Table><Row><Cell ss:MergeAcross=\"99999\"/></Row></Table>"
       "</Worksheet></Workbook>",
       "合并区域无效"},
  };
  for (const auto& c : cases) {
    try {
      readSpreadsheetMl2003(bytesOf(c.xml), "坏.xls");
      // ADD_FAILURE instead of FAIL lets the remaining cases still run.
      ADD_FAILURE() << c.xml;
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().starts_with("无法打开文件 坏.xls：")) << e.description();
      EXPECT_NE(e.description().find(c.cause), std::string::npos) << e.description();
    }
  }
}

// The same rows, in each encoding and separator a point-of-sale system may use.
TEST(DelimitedText, ReadsEachEncodingAndSeparator) {
  // The three fixtures must give identical cells whatever their encoding and separator.
  for (const char* name : {"counts_gbk.csv", "counts_utf8_bom.txt", "counts_utf16.txt"}) {
    SCOPED_TRACE(name);
    const WorkbookModel book = readDelimitedText(fixture(name), name);
    const SheetModel& s = book.sheet(0);
    EXPECT_EQ(s.value(1, 1), CellValue::text("货号"));
    EXPECT_EQ(s.value(2, 1), CellValue::number(123));  // converted as the application does
    EXPECT_EQ(s.value(2, 2), CellValue::text("矿泉水,550ml"));
    EXPECT_EQ(s.value(2, 3), CellValue::number(1234));
    // A separator, quotes and a line break inside a field stay part of that field's text.
    EXPECT_EQ(s.value(2, 4), CellValue::text("说\"明\""));
    EXPECT_EQ(s.value(3, 1), CellValue::text("MT5001"));
    EXPECT_EQ(s.value(3, 2), CellValue::text("多行\n文本"));
    EXPECT_EQ(s.value(3, 3), CellValue::number(-3.5));
    EXPECT_TRUE(s.value(3, 4).isEmpty());
    // As with HTML, sixteen digits stay text so none is lost.
    EXPECT_EQ(s.value(4, 1), CellValue::text("6901234567890123"));
    EXPECT_EQ(s.value(4, 3), CellValue::number(7));
    EXPECT_EQ(s.value(4, 4), CellValue::text("=1+1"));  // never run as a formula
    EXPECT_EQ(s.lastRow(), 4);
  }
}

TEST(DelimitedText, BinaryContentIsAClearError) {
  const std::vector<std::uint8_t> binary{0xD0, 0xCF, 0x11, 0xE0, 0x00, 0x01, 0x02};
  try {
    readDelimitedText(binary, "预盘单.xls");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.description(),
              "无法打开文件 预盘单.xls：不是有效的 Excel 文件（无法识别的文件格式）");
  }
}

// Cut or spoiled exports read or fail with a clear error; none crashes or hangs (this runs
// under the sanitizers in CI).
TEST(ExportFormats, CutAndSpoiledFilesNeverCrash) {
  using Reader = WorkbookModel (*)(std::span<const std::uint8_t>, const std::string&);
  // Each fixture is paired with the reader for its format through one function-pointer type, so a
  // single loop drives all four.
  const std::pair<const char*, Reader> cases[] = {
      {"pos_report_gbk.xls", readHtmlTable},
      {"pos_sheet_2003.xls", readSpreadsheetMl2003},
      {"counts_gbk.csv", readDelimitedText},
      {"counts_utf16.txt", readDelimitedText},
  };
  for (const auto& [name, read] : cases) {
    const std::vector<std::uint8_t> bytes = fixture(name);
    // Every seventh prefix length from 0 up is tried, empty input included. A 20-byte file, for
    // example, gives prefixes of 0, 7 and 14 bytes, so the whole file is only read when its size
    // is a multiple of 7.
    for (std::size_t cut = 0; cut <= bytes.size(); cut += 7) {
      std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + cut);
      try {
        read(part, name);
      } catch (const platform::Error& e) {
        EXPECT_TRUE(e.description().starts_with("无法打开文件 ")) << e.description();
      }
      // The byte after the cut is appended with its top bit flipped, so the input ends in a
      // spoiled byte. This second read may fail with any message; only a crash or a hang fails the
      // test. When the cut reaches the end, the same prefix is simply read twice.
      if (cut < bytes.size()) part.push_back(static_cast<std::uint8_t>(bytes[cut] ^ 0x80));
      try {
        read(part, name);
      } catch (const platform::Error&) {
      }
    }
  }
}

}  // namespace
}  // namespace spreadsheet::import
