// Small hostile exports: numbers far outside what a sheet can hold and spans that would
// cover millions of cells end in a clear error, or are left out so the defaults stand;
// memory stays in proportion to the file (this runs under the sanitizers in CI).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/spreadsheet/formats/import/export_formats.h"

namespace spreadsheet::import {
namespace {

using Reader = WorkbookModel (*)(std::span<const std::uint8_t>, const std::string&);

// Builds the repeated hostile markup by concatenation; a count of zero or less gives an empty
// string.
std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Wraps a Table body, and optional Style elements, in a minimal SpreadsheetML 2003 workbook with
// one worksheet, so each case only writes the part it attacks.
std::string spreadsheetMl(const std::string& table, const std::string& styles = "") {
  return "<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>" + styles +
         "</Styles><Worksheet ss:Name=\"表\"><Table>" + table + "</Table></Worksheet></Workbook>";
}

// One hostile file: the reader that parses it, and either a fragment the error must contain or a
// check on the book that reader returns.
struct HostileCase {
  const char* what;
  Reader read;
  std::string content;
  const char* error;  // a part of the error's description; nullptr when the file reads
  // Runs only when error is nullptr and the read succeeds; when it is empty, reading without an
  // error is the whole expectation.
  std::function<void(const WorkbookModel&)> check;
};

TEST(HostileImports, EndInAClearErrorOrLeaveTheNumberOut) {
  const HostileCase cases[] = {
      {"row spans over a million cells, repeated", readHtmlTable,
       "<table>" + repeated("<tr><td rowspan=1000 colspan=1000>x</td></tr>", 3) + "</table>",
       "合并的单元格过多", nullptr},
      {"merges of whole sheets, repeated", readSpreadsheetMl2003,
       spreadsheetMl(
           repeated("<Row><Cell ss:MergeAcross=\"16383\" ss:MergeDown=\"1000\"/></Row>", 2)),
       "合并的单元格过多", nullptr},
      {"a span too large for an int", readHtmlTable,
       "<table><tr><td rowspan=\"99999999999999999999\">x</td></tr></table>", nullptr,
       [](const WorkbookModel& book) {
         // A rowspan too large for an int is neither an error nor a huge span: exactly one merge
         // results, the CellRange {1,1} to {1000,1}.
         ASSERT_EQ(book.sheet(0).merges().size(), 1u);
         EXPECT_EQ(book.sheet(0).merges()[0], (CellRange{{1, 1}, {1000, 1}}));
       }},
      {"MergeAcross near 2^31", readSpreadsheetMl2003,
       spreadsheetMl("<Row><Cell ss:Index=\"4\" ss:MergeAcross=\"2147483647\"/></Row>"),
       "合并区域无效", nullptr},
      {"MergeDown near 2^31", readSpreadsheetMl2003,
       spreadsheetMl("<Row ss:Index=\"3\"><Cell ss:MergeDown=\"2147483646\"/></Row>"),
       "合并区域无效", nullptr},
      {"Index past 2^31", readSpreadsheetMl2003,
       spreadsheetMl("<Row><Cell ss:Index=\"4294967298\"><Data ss:Type=\"String\">x</Data></Cell>"
                     "</Row>"),
       "列号超出范围", nullptr},
      {"a column Span near 2^31 ends at the last column", readSpreadsheetMl2003,
       spreadsheetMl("<Column ss:Index=\"2\" ss:Width=\"30\" ss:Span=\"2147483647\"/>"), nullptr,
       [](const WorkbookModel& book) {
         // The span starts at column 2 and is cut off at column 16384, the last column, which
         // still carries the width (5.0 within 0.01); column 1, before the Index, gets no entry.
         EXPECT_NEAR(book.sheet(0).findColumn(16384)->width.value(), 5.0, 0.01);
         EXPECT_EQ(book.sheet(0).findColumn(1), nullptr);
       }},
      {"a column after a Span to the last column", readSpreadsheetMl2003,
       spreadsheetMl("<Column ss:Span=\"2147483647\"/><Column/>"), "列号超出范围", nullptr},
      {"widths, heights and font sizes of 1e300 and NaN", readSpreadsheetMl2003,
       spreadsheetMl("<Column ss:Width=\"1e300\"/><Row ss:Height=\"nan\"><Cell ss:StyleID=\"big\">"
                     "<Data ss:Type=\"String\">x</Data></Cell></Row>",
                     "<Style ss:ID=\"big\"><Font ss:Size=\"1e300\" ss:Bold=\"1\"/></Style>"),
       nullptr,
       [](const WorkbookModel& book) {
         const SheetModel& s = book.sheet(0);
         // A width of 1e300 and a NaN height are dropped: there is either no entry or one without
         // a value, so the defaults stand.
         EXPECT_TRUE(s.findColumn(1) == nullptr || !s.findColumn(1)->width);
         EXPECT_TRUE(s.findRowInfo(1) == nullptr || !s.findRowInfo(1)->height);
         // The cell's style keeps its bold font while the 1e300 size falls back to the default
         // style's font size.
         const Style& style = book.styles().get(s.styleAt(1, 1));
         EXPECT_TRUE(style.font.bold);
         EXPECT_EQ(style.font.size, book.styles().defaultStyle().font.size);
       }},
      {"default sizes of 1e300 and below zero", readSpreadsheetMl2003,
       "<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet>"
       "<Table ss:DefaultColumnWidth=\"1e300\" ss:DefaultRowHeight=\"-3\"/></Worksheet></Workbook>",
       nullptr,
       [](const WorkbookModel& book) {
         // A DefaultColumnWidth of 1e300 leaves 8.43, and a negative DefaultRowHeight still leaves
         // a positive default.
         EXPECT_EQ(book.sheet(0).defaultColumnWidth(), 8.43);
         EXPECT_GT(book.sheet(0).defaultRowHeight(), 0);
       }},
  };
  for (const HostileCase& c : cases) {
    // Labels every failure with the case's name, since all cases share this one test.
    SCOPED_TRACE(c.what);
    // Readers take a span of bytes, so the text is copied into a byte vector first.
    const std::vector<std::uint8_t> bytes(c.content.begin(), c.content.end());
    try {
      // This file name must reappear in the prefix of any error description.
      const WorkbookModel book = c.read(bytes, "坏.xls");
      // A case that expects an error fails when the read returns normally.
      if (c.error) {
        ADD_FAILURE() << "read without the error " << c.error;
      } else if (c.check) {
        c.check(book);
      }
    } catch (const platform::Error& e) {
      // An error in a case that should read is reported with its description, and continue skips
      // the prefix checks.
      if (!c.error) {
        ADD_FAILURE() << e.description();
        continue;
      }
      // Every expected error starts with a prefix naming the file given to the reader and contains
      // the case's fragment.
      EXPECT_TRUE(e.description().starts_with("无法打开文件 坏.xls：")) << e.description();
      EXPECT_NE(e.description().find(c.error), std::string::npos) << e.description();
    }
  }
}

}  // namespace
}  // namespace spreadsheet::import
