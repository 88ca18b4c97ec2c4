// Our reader and python3-xlrd agree on every value of every fixture.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "fixture_files.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "tests/support/host_programs.h"

namespace spreadsheet {
namespace {

// Runs the xlrd dump script on the fixture with stderr merged into the output, so a Python error
// shows up as a mismatch instead of being lost.
std::string dumpWithXlrd(const std::string& path) {
  const std::string command = "/usr/bin/python3 " + std::string(STW_TEST_DATA) + "/xlrd_dump.py " +
                              stw_testing::shellQuoted(path) + " 2>&1";
  return stw_testing::runShellCommand(command)->output;
}

// Writes one tab-separated line per non-empty cell: sheet name, row, column, a one-letter kind and
// the text, in forEachCell's order.
std::string dumpWithOurReader(const std::string& name) {
  const WorkbookModel book = xls::readXls(xls_reader_test::fixtureBytes(name), name);
  std::ostringstream out;
  for (int s = 0; s < book.sheetCount(); ++s) {
    const SheetModel& sheet = book.sheet(s);
    sheet.forEachCell([&](int row, int col, const Cell& cell) {
      const CellValue& v = cell.value;
      std::string kind, text;
      switch (v.type()) {
        case CellValue::Type::Empty:
          return;
        case CellValue::Type::Number: {
          char number[40];
          // The %.17g format gives enough digits that any double reads back unchanged.
          std::snprintf(number, sizeof number, "%.17g", v.asNumber());
          kind = "n", text = number;
          break;
        }
        case CellValue::Type::Text:
          // Empty text is skipped just like an empty cell.
          if (v.asText().empty()) return;
          kind = "s", text = v.asText();
          break;
        case CellValue::Type::Boolean:
          // These are spelled the way Python prints booleans.
          kind = "b", text = v.asBoolean() ? "True" : "False";
          break;
        case CellValue::Type::Error:
          kind = "e", text = std::string(errorName(v.asError()));
          break;
      }
      out << sheet.name() << '\t' << row << '\t' << col << '\t' << kind << '\t' << text << '\n';
    });
  }
  return out.str();
}

TEST(XlsReaderAgainstXlrd, SameValuesAsPythonXlrd) {
  // The test skips, rather than fails, where python3 lacks xlrd.
  if (const auto why = stw_testing::missingPythonModule("xlrd"); !why.empty()) GTEST_SKIP() << why;
  for (const char* name : {"xlwt_styles.xls", "lo_biff8.xls", "gnumeric_biff5.xls",
                           "handmade_biff5_gbk.xls", "handmade_lenient_biff8.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dumpWithOurReader(name), dumpWithXlrd(std::string(STW_TEST_DATA) + "/" + name));
  }
}

}  // namespace
}  // namespace spreadsheet
