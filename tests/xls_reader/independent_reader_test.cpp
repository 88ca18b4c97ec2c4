// Our reader and python3-xlrd agree on every value of every fixture.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "fixture_files.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"

namespace spreadsheet {
namespace {

std::string dumpWithXlrd(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 " + std::string(STW_TEST_DATA) + "/xlrd_dump.py '" + path + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
    out.append(buffer.data(), n);
  return out;
}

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
          std::snprintf(number, sizeof number, "%.17g", v.asNumber());
          kind = "n", text = number;
          break;
        }
        case CellValue::Type::Text:
          if (v.asText().empty()) return;
          kind = "s", text = v.asText();
          break;
        case CellValue::Type::Boolean:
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
  if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3-xlrd is not installed";
  }
  for (const char* name : {"xlwt_styles.xls", "lo_biff8.xls", "gnumeric_biff5.xls",
                           "handmade_biff5_gbk.xls", "handmade_lenient_biff8.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dumpWithOurReader(name), dumpWithXlrd(std::string(STW_TEST_DATA) + "/" + name));
  }
}

}  // namespace
}  // namespace spreadsheet
