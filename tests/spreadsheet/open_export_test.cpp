// Opening a point-of-sale style export written by an independent tool (python3-xlwt) and
// working on it through the object API as a step does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app_fixture.h"
#include "platform/spreadsheet/semantics/value_text.h"
#include "tests/support/host_programs.h"

namespace sheetapp {
namespace {

using spreadsheet::CellValue;
using testing::AppTest;

// The export comes from a python3 script written into the fixture's host folder, so the .xls is
// made by xlwt and not by this program's own writer.
class OpenExportTest : public AppTest {
 protected:
  // Writes D:\export.xls with python3-xlwt; why not when it cannot, else empty.
  std::string writeWithXlwt() {
    const auto script = host("make.py");
    // Column B mixes the texts '00123', 'mt5001' and 'A*' with the number 456; column D holds 5,
    // 2.5, -1 and 0.
    std::ofstream(script) << "import sys, xlwt\n"
                             "wb = xlwt.Workbook(encoding='utf-8')\n"
                             "ws = wb.add_sheet('盘点差异')\n"
                             "rows = [['行号', '货号', '品名', '数量'],\n"
                             "        [1, '00123', '矿泉水', 5],\n"
                             "        [2, 'mt5001', '面包', 2.5],\n"
                             "        [3, 456, '牛奶', -1],\n"
                             "        [4, 'A*', '星号货号', 0]]\n"
                             "for r, row in enumerate(rows):\n"
                             "    for c, v in enumerate(row): ws.write(r, c, v)\n"
                             "wb.save(sys.argv[1])\n";
    // A reason comes back when xlwt is missing or the script fails; an empty string means
    // D:\export.xls was written.
    if (const auto why = stw_testing::missingPythonModule("xlwt"); !why.empty()) return why;
    const auto made = stw_testing::runShellCommand(
        "/usr/bin/python3 " + stw_testing::shellQuoted(script.string()) + " " +
        stw_testing::shellQuoted(host("export.xls").string()));
    return made->exitStatus == 0 ? "" : "python3-xlwt did not write the export";
  }
};

TEST_F(OpenExportTest, AStepReadsLooksUpAndSortsAnXlwtExport) {
  if (const auto why = writeWithXlwt(); !why.empty()) GTEST_SKIP() << why;
  auto& book = app().Workbooks().Open("D:\\export.xls", false, true);
  EXPECT_EQ(book.Name(), "export.xls");
  auto sheet = book.Sheets(1);
  EXPECT_EQ(sheet.Name(), "盘点差异");
  // End(xlUp) from the sheet's last row in column B stops at the last filled cell: header plus
  // four data rows gives 5.
  const int last = sheet.Cells(sheet.Rows().Count(), "B").End(XlDirection::xlUp).Row();
  ASSERT_EQ(last, 5);
  EXPECT_EQ(sheet.Range("B2").Value(), CellValue::text("00123"));
  EXPECT_EQ(sheet.Range("B4").Value(), CellValue::number(456));

  const auto table = sheet.Range("B2:D" + std::to_string(last));
  // In B2:D5, column 3 is D; "MT5001" matches the text "mt5001" ignoring case and returns 2.5.
  EXPECT_EQ(app().VLookup("MT5001", table, 3, false), CellValue::number(2.5));
  EXPECT_EQ(app().VLookup("456", table, 2, false).isError(), true);  // text is not the number
  EXPECT_EQ(app().VLookup("A1", table, 2, false).isError(), true);   // "*" is no wildcard

  sheet.Range("A2:D" + std::to_string(last))
      .Sort(sheet.Range("B2"), XlSortOrder::xlAscending, XlYesNoGuess::xlNo);
  std::string order;
  for (int r = 2; r <= last; ++r) order += textOf(sheet.Cells(r, 3).Value()) + " ";
  // Sorting A2:D5 on column B puts the number 456 first, then the texts in order; column C shows
  // the product names in that order.
  EXPECT_EQ(order, "牛奶 矿泉水 星号货号 面包 ");  // 456, then texts "00123" < "A*" < "mt5001"
  book.Close(false);
}

TEST_F(OpenExportTest, TextExportsUnderAnXlsNameOpenByTheirContent) {
  // Both files carry an .xls name but hold tab-separated text and an HTML table; each must open as
  // two rows with text cells.
  std::ofstream(host("tab.xls"), std::ios::binary) << "货号\t品名\r\nMT5001\t矿泉水\r\n";
  std::ofstream(host("page.xls"), std::ios::binary)
      << "<html><body><table><tr><td>货号</td><td>品名</td></tr>"
         "<tr><td>MT5002</td><td>面包</td></tr></table></body></html>";
  for (const char* name : {"D:\\tab.xls", "D:\\page.xls"}) {
    auto& book = app().Workbooks().Open(name);
    auto sheet = book.Sheets(1);
    EXPECT_EQ(sheet.Cells(sheet.Rows().Count(), 1).End(XlDirection::xlUp).Row(), 2) << name;
    EXPECT_EQ(sheet.Range("B1").Value(), CellValue::text("品名")) << name;
    EXPECT_TRUE(sheet.Range("A2").Value().isText()) << name;
    book.Close(false);
  }
}

}  // namespace
}  // namespace sheetapp
