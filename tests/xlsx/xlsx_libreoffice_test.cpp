// LibreOffice opens what the writer produces and prints it to PDF without complaint.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "shelf_workbook.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

// Skips when LibreOffice cannot run here. Otherwise it writes the shelf workbook, has headless
// soffice convert it to PDF, and checks that a real PDF came out.
TEST(XlsxLibreOffice, ConvertsOurWorkbookToPdf) {
  if (const auto why = stw_testing::missingLibreOffice(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  xlsx_test::ScratchDir dir;
  writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "shelf.xlsx");
  // The profile folder lives inside the scratch directory and is removed with it. timeout ends a
  // hung conversion after 300 seconds, and all output goes to log.txt.
  const std::string command = "cd '" + dir.path().string() +
                              "' && timeout 300 soffice --headless "
                              "-env:UserInstallation=file://" +
                              dir.path().string() +
                              "/profile --convert-to pdf --outdir out shelf.xlsx >log.txt 2>&1";
  if (std::system(command.c_str()) != 0) {
    const auto log = xlsx_test::readBytes(dir / "log.txt");
    FAIL() << "soffice failed: " << std::string(log.begin(), log.end());
  }
  const auto pdf = xlsx_test::readBytes(dir / "out" / "shelf.pdf");
  // More than 1000 bytes and the "%PDF-" header mark an actual document rather than an empty or
  // error file.
  ASSERT_GT(pdf.size(), 1000u);
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
}

}  // namespace
}  // namespace spreadsheet::xlsx
