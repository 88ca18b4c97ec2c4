// LibreOffice opens our .xls files without complaint and finds their page set-up.

#include <gtest/gtest.h>

#include "interop.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "review_sheet_fixture.h"

namespace spreadsheet::xls::testing {
namespace {

std::string at(const Report& report, const std::string& key) {
  auto it = report.find(key);
  return it == report.end() ? "<missing>" : it->second;
}

TEST(LibreOfficeOpens, ReviewWorkbookConvertsWithItsPageSetup) {
  // An empty string means LibreOffice was found; any other text is the reason for skipping, and
  // the workbook is then never written.
  const std::string missing = missingLibreOffice();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TempDir dir;
  const std::string path = dir.file("review.xls");
  writeBytes(path, writeXls(makeReviewWorkbook()));

  // The script gets the written file and the folder for its output, and returns a flat report
  // keyed by paths such as "sheets/0/..." with sheets counted from 0; an empty optional means the
  // script did not produce a report.
  const auto report = runScript("check_with_libreoffice.py", {path, dir.path()});
  ASSERT_TRUE(report);
  const Report& r = *report;
  // The checks that follow read the file LibreOffice converted to, not the .xls itself, so they
  // show what LibreOffice took over from it.
  EXPECT_EQ(at(r, "pdf"), "true");
  EXPECT_GE(std::stoi(at(r, "pdf_pages")), 2);
  EXPECT_EQ(at(r, "messages"), "[]");
  ASSERT_EQ(at(r, "xlsx"), "true");
  ASSERT_EQ(at(r, "sheets/count"), "3");

  EXPECT_EQ(at(r, "sheets/0/gridlines"), "false");
  EXPECT_EQ(at(r, "sheets/0/fit_to_page"), "true");
  // Paper size 9 is A4 in the spreadsheet paper codes; fitToWidth 1 with fitToHeight 0 keeps every
  // column on one page width and leaves the number of pages down open.
  EXPECT_EQ(at(r, "sheets/0/page_setup/paperSize"), "9");
  EXPECT_EQ(at(r, "sheets/0/page_setup/orientation"), "portrait");
  EXPECT_EQ(at(r, "sheets/0/page_setup/fitToWidth"), "1");
  EXPECT_EQ(at(r, "sheets/0/page_setup/fitToHeight"), "0");
  // LibreOffice keeps margins in its own units: equal to about a hundredth of an inch.
  EXPECT_NEAR(std::stod(at(r, "sheets/0/margins/left")), 0.2, 0.01);
  EXPECT_NEAR(std::stod(at(r, "sheets/0/margins/bottom")), 0.59, 0.01);
  EXPECT_NEAR(std::stod(at(r, "sheets/0/margins/footer")), 0.4, 0.01);
  EXPECT_EQ(at(r, "sheets/0/print_options/horizontalCentered"), "true");
  // LibreOffice rewrites the font codes in its own words; the texts and fields stay.
  const std::string footer = at(r, "sheets/0/footer");
  for (const char* part : {"&L", "复查人:", "&C", "&P", "&N", "&R", "日期:2025-09-25", "Arial"}) {
    EXPECT_NE(footer.find(part), std::string::npos) << part << " in " << footer;
  }

  EXPECT_EQ(at(r, "sheets/1/page_setup/orientation"), "landscape");
  EXPECT_EQ(at(r, "sheets/1/page_setup/scale"), "80");

  // Each defined name is flattened to "name sheet ref|", so each search below matches one whole
  // entry, its trailing bar stopping a match on the start of a longer one.
  std::string names;
  for (int i = 0; i < std::stoi(at(r, "names/count")); ++i) {
    const std::string name = "names/" + std::to_string(i) + "/";
    names += at(r, name + "name") + " " + at(r, name + "sheet") + " " + at(r, name + "ref") + "|";
  }
  // The print titles belong to sheet 0 and repeat its rows 1 and 2; the print area belongs to
  // sheet 1.
  EXPECT_NE(names.find("_xlnm.Print_Titles 0 '1、店铺初盘-复查表'!$1:$2|"), std::string::npos)
      << names;
  EXPECT_NE(names.find("_xlnm.Print_Area 1 Other!$B$2:$D$10|"), std::string::npos) << names;
}

}  // namespace
}  // namespace spreadsheet::xls::testing
