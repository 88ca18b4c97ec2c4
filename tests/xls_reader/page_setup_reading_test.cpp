// A workbook's page set-up comes back when it is read: as our writer saves it, as
// python3-xlwt and LibreOffice write it; damaged page set-up records are passed over.

#include <gtest/gtest.h>

#include <functional>

#include "fixture_files.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "platform/spreadsheet/formats/xls/xls_window_reader.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "read_outcome.h"
#include "tests/support/print_sheet_builder.h"
#include "workbook_stream_probe.h"

namespace spreadsheet {
namespace {

using Bytes = std::vector<std::uint8_t>;
using xls_reader_test::fixtureBytes;
using xls_reader_test::WorkbookStreamProbe;

// Sheet 1 keeps the defaults; sheet 2 takes the case's page set-up, so the names of the
// workbook must find their sheet.
WorkbookModel twoSheets(const std::function<void(SheetModel&)>& setUp) {
  // Sheet 1 gets one text cell and sheet 2 gets sixty numbers in column 1, so row breaks at 21 and
  // 41 and print areas up to row 40 lie inside the data.
  WorkbookModel book(FileFormat::Xls);
  book.addSheet("说明").setValue(1, 1, CellValue::text("无打印设置"));
  SheetModel& sheet = book.addSheet("复查表");
  for (int r = 1; r <= 60; ++r) sheet.setValue(r, 1, CellValue::number(r));
  setUp(sheet);
  return book;
}

struct RoundTripCase {
  const char* name;
  std::function<void(SheetModel&)> setUp;
};

// Each case changes only sheet 2, so a record or name tied to the wrong sheet shows up as a
// difference on sheet 1.
const RoundTripCase kRoundTrips[] = {
    {"review sheet: one page wide, title rows, footers",
     [](SheetModel& s) { testsupport::setPrintSheetPageSetup(s, {}, true); }},
    {"exception sheet: the same with a print area",
     [](SheetModel& s) {
       testsupport::setPrintSheetPageSetup(s, {}, true);
       s.pageSetup().printArea = CellRange{{1, 1}, {40, 13}};
     }},
    {"zoom, landscape A3, header, gridlines, page breaks",
     [](SheetModel& s) {
       PageSetup& p = s.pageSetup();
       p.paperSize = 8;
       p.orientation = Orientation::Landscape;
       p.zoom = 85;
       p.leftMargin = 0.25;
       p.rightMargin = 0.3;
       p.topMargin = 0.4;
       p.bottomMargin = 0.6;
       p.headerMargin = 0.2;
       p.footerMargin = 0.35;
       p.centerVertically = true;
       // A doubled ampersand stands for one literal ampersand in header codes, so this escaping
       // must survive the round trip.
       p.leftHeader = "盘点 && 复查";
       p.rightHeader = "&\"Arial,Bold\"&12&D";
       p.printGridlines = true;
       p.rowBreaks = {21, 41};
       p.printArea = CellRange{{2, 2}, {9, 3}};
     }},
    {"fit to two pages tall, title rows without a print area",
     [](SheetModel& s) {
       PageSetup& p = s.pageSetup();
       // With zoom cleared, the fit counts set the scale. Title rows with no print area check that
       // the titles name is read on its own.
       p.zoom.reset();
       p.fitToPagesWide = 0;
       p.fitToPagesTall = 2;
       p.printTitleRows = RowSpan{3, 3};
     }},
};

// Compares the whole PageSetup of both sheets after reading the written file in memory and through
// a 512-byte window.
TEST(XlsPageSetup, WhatIsSavedIsReadBack) {
  for (const RoundTripCase& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    const WorkbookModel saved = twoSheets(c.setUp);
    const Bytes file = xls::writeXls(saved);
    const auto expectSaved = [&](const WorkbookModel& read) {
      // ASSERT inside the lambda leaves only the lambda, so the windowed read still runs after a
      // wrong sheet count.
      ASSERT_EQ(read.sheetCount(), 2);
      EXPECT_EQ(read.sheet(0).pageSetup(), saved.sheet(0).pageSetup());
      EXPECT_EQ(read.sheet(1).pageSetup(), saved.sheet(1).pageSetup());
    };
    expectSaved(xls::readXls(file, "复查表.xls"));
    // Through a small window the same.
    expectSaved(xls::readXlsThroughWindow(xls_reader_test::FileLikeInput(file), "复查表.xls", 512));
  }
}

TEST(XlsPageSetup, ReadsWhatXlwtWrites) {
  // Sheet 1 of the xlwt fixture is scaled by zoom and sheet 2 is fitted to pages; every field is
  // checked against what the fixture holds.
  const WorkbookModel book = xls::readXls(fixtureBytes("xlwt_page_setup.xls"), "xlwt.xls");
  ASSERT_EQ(book.sheetCount(), 2);
  const PageSetup& scaled = book.sheet(0).pageSetup();
  EXPECT_EQ(scaled.paperSize, 8);
  EXPECT_EQ(scaled.orientation, Orientation::Landscape);
  EXPECT_EQ(scaled.zoom, 85);
  EXPECT_DOUBLE_EQ(scaled.leftMargin, 0.25);
  EXPECT_DOUBLE_EQ(scaled.rightMargin, 0.3);
  EXPECT_DOUBLE_EQ(scaled.topMargin, 0.4);
  EXPECT_DOUBLE_EQ(scaled.bottomMargin, 0.6);
  EXPECT_DOUBLE_EQ(scaled.headerMargin, 0.2);
  EXPECT_DOUBLE_EQ(scaled.footerMargin, 0.35);
  EXPECT_TRUE(scaled.centerHorizontally);
  EXPECT_TRUE(scaled.centerVertically);
  EXPECT_TRUE(scaled.printGridlines);
  EXPECT_EQ(scaled.leftHeader, "左页眉");
  EXPECT_EQ(scaled.centerHeader, "&P");
  EXPECT_EQ(scaled.leftFooter, "&\"宋体,常规\"复查人:");
  EXPECT_EQ(scaled.centerFooter, "第&P页共&N页");
  EXPECT_EQ(scaled.rightFooter, "日期:2025-09-25");
  EXPECT_EQ(scaled.rowBreaks, (std::vector<int>{21, 41}));

  const PageSetup& fitted = book.sheet(1).pageSetup();
  // No zoom and default flags here show that sheet 1's settings don't leak into sheet 2.
  EXPECT_FALSE(fitted.zoom.has_value());
  EXPECT_EQ(fitted.fitToPagesWide, 1);
  EXPECT_EQ(fitted.fitToPagesTall, 0);
  EXPECT_FALSE(fitted.centerHorizontally);
  EXPECT_FALSE(fitted.printGridlines);
  // The concatenation checks in one comparison that all three parts are empty.
  EXPECT_EQ(fitted.centerHeader + fitted.leftFooter + fitted.centerFooter, "");
  EXPECT_TRUE(fitted.rowBreaks.empty());
}

TEST(XlsPageSetup, ReadsWhatLibreOfficeWrites) {
  const WorkbookModel book = xls::readXls(fixtureBytes("lo_page_setup.xls"), "lo.xls");
  ASSERT_EQ(book.sheetCount(), 2);
  const PageSetup& review = book.sheet(0).pageSetup();
  // Title rows and print area come from print names; the other fields come from page set-up
  // records.
  EXPECT_EQ(review.printTitleRows, (RowSpan{1, 2}));
  EXPECT_EQ(review.printArea, (CellRange{{1, 1}, {60, 4}}));
  EXPECT_FALSE(review.zoom.has_value());
  EXPECT_EQ(review.fitToPagesWide, 1);
  EXPECT_EQ(review.fitToPagesTall, 0);
  EXPECT_EQ(review.paperSize, kPaperA4);
  EXPECT_EQ(review.orientation, Orientation::Portrait);
  // LibreOffice keeps margins in its own units: within a thousandth of an inch.
  EXPECT_NEAR(review.leftMargin, 0.2, 0.001);
  EXPECT_NEAR(review.bottomMargin, 0.59, 0.001);
  EXPECT_NEAR(review.footerMargin, 0.4, 0.001);
  EXPECT_TRUE(review.centerHorizontally);
  // Footers are checked by substring only, so any codes around the text don't fail the test.
  EXPECT_NE(review.leftFooter.find("复查人:"), std::string::npos) << review.leftFooter;
  EXPECT_NE(review.centerFooter.find("&P"), std::string::npos) << review.centerFooter;
  EXPECT_NE(review.centerFooter.find("&N"), std::string::npos) << review.centerFooter;
  EXPECT_NE(review.rightFooter.find("日期:2025-09-25"), std::string::npos) << review.rightFooter;

  const PageSetup& second = book.sheet(1).pageSetup();
  // Sheet 2 has a print area but no title rows, so sheet 1's titles must not be carried over.
  EXPECT_EQ(second.printArea, (CellRange{{2, 2}, {8, 3}}));
  EXPECT_FALSE(second.printTitleRows.has_value());
}

// Damage inside page set-up records and print names: the workbook is still read, and the
// damaged setting keeps its default.
struct SetupDamage {
  const char* name;
  std::function<void(WorkbookStreamProbe&)> damage;
  std::function<void(const PageSetup&)> check;
};

// These are the record type numbers of the name, page set-up, left margin, footer and row page
// break records that the damages look up.
constexpr std::uint16_t kName = 0x0018, kSetup = 0x00A1, kLeftMargin = 0x0026, kFooter = 0x0015,
                        kPageBreaks = 0x001B;

// The cases hit these fields: both fit counts set to 0xFFFF; the high four bytes of the left
// margin's 8-byte little-endian double set to all ones, which makes a NaN; the flag byte after the
// footer's 2-byte length cleared, so UTF-16 text is read as 8-bit; a print name's formula length,
// its sheet index (200, beyond two sheets) and its first formula token; and the row break count.
// The checks expect a default, no print area or unchanged breaks. The footer check only requires
// that the text isn't read as written.
const SetupDamage kDamages[] = {
    {"scale and fit counts beyond any page",
     [](auto& p) {
       // Adding 4 skips the record header to reach the page set-up data.
       const std::size_t setup = p.record(kSetup, 1) + 4;
       p.putStream16(setup + 6, 0xFFFF);  // fit wide
       p.putStream16(setup + 8, 0xFFFF);  // fit tall
     },
     [](const PageSetup& s) {
       // Both fit counts are expected back at 1 once the 0xFFFF values are refused.
       EXPECT_EQ(s.fitToPagesWide, 1);
       EXPECT_EQ(s.fitToPagesTall, 1);
     }},
    {"margin not a number",
     [](auto& p) { p.putStream32(p.record(kLeftMargin, 1) + 8, 0xFFFFFFFF); },
     [](const PageSetup& s) { EXPECT_DOUBLE_EQ(s.leftMargin, 0.75); }},
    {"footer of UTF-16 text flagged as 8-bit",
     [](auto& p) { p.streamByte(p.record(kFooter, 1) + 4 + 2) = 0x00; },
     [](const PageSetup& s) { EXPECT_NE(s.leftFooter, "&\"宋体,常规\"复查人:"); }},
    {"print name formula running past its record",
     [](auto& p) { p.putStream16(p.record(kName) + 4 + 4, 0xFFFF); },
     [](const PageSetup& s) { EXPECT_FALSE(s.printArea.has_value()); }},
    {"print name of a sheet that does not exist",
     [](auto& p) { p.putStream16(p.record(kName) + 4 + 8, 200); },
     [](const PageSetup& s) { EXPECT_FALSE(s.printArea.has_value()); }},
    {"print name formula that is no area",
     [](auto& p) { p.streamByte(p.record(kName) + 4 + 16) = 0x17; },  // a string constant
     [](const PageSetup& s) { EXPECT_FALSE(s.printArea.has_value()); }},
    {"more page breaks than the record holds",
     [](auto& p) { p.putStream16(p.record(kPageBreaks) + 4, 0xFFFF); },
     [](const PageSetup& s) {
       // The count claims 0xFFFF breaks, but the two breaks the record holds must still be read.
       EXPECT_EQ(s.rowBreaks, (std::vector<int>{21, 41}));
     }},
};

TEST(XlsPageSetup, DamagedPageSetupRecordsArePassedOver) {
  // Sheet 2 gets a print area, zoom 90 and two row breaks, so each damage has a record to hit.
  const Bytes original = xls::writeXls(twoSheets([](SheetModel& s) {
    testsupport::setPrintSheetPageSetup(s);
    s.pageSetup().printArea = CellRange{{1, 1}, {40, 13}};
    s.pageSetup().zoom = 90;
    s.pageSetup().rowBreaks = {21, 41};
  }));
  for (const SetupDamage& c : kDamages) {
    SCOPED_TRACE(c.name);
    // A fresh copy per case keeps damages from adding up.
    Bytes bytes = original;
    WorkbookStreamProbe probe(bytes);
    c.damage(probe);
    const WorkbookModel book = xls::readXls(bytes, "复查表.xls");
    ASSERT_EQ(book.sheetCount(), 2);
    // Reading the last number back shows that the sheet's cells survive the damaged record.
    EXPECT_EQ(book.sheet(1).value(60, 1), CellValue::number(60));
    c.check(book.sheet(1).pageSetup());
  }
}

}  // namespace
}  // namespace spreadsheet
