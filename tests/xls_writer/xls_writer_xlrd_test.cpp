// Our .xls files as python3-xlrd (formatting_info=True) reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interop.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "review_sheet_fixture.h"

namespace spreadsheet::xls::testing {
namespace {

// Formats a colour as "[r,g,b]", the way the script reports fills and font colours, so
// expectations compare whole strings.
std::string rgb(const Rgb& color) {
  return "[" + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
         std::to_string(color.b) + "]";
}

class XlrdReads : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body as well.
    const std::string missing = missingPythonModule("xlrd");
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
  // Writes the workbook and returns xlrd's report on it.
  std::optional<Report> read(const WorkbookModel& book, bool large = false) {
    // Every call writes to the same path in this test's temporary folder and overwrites the
    // previous file.
    const std::string path = dir_.file("book.xls");
    writeBytes(path, writeXls(book));
    std::vector<std::string> arguments{path};
    // LargeSheetOpens passes this flag and then reads top-level keys such as nrows, mismatches and
    // stream_size, not per-cell keys.
    if (large) arguments.push_back("--large");
    return runScript("read_with_xlrd.py", arguments);
  }
  TempDir dir_;
};

// The value at `key`, or "<missing>".
std::string at(const Report& report, const std::string& key) {
  // Absent keys give "<missing>", so a failed check shows the key was never reported instead of
  // throwing.
  auto it = report.find(key);
  return it == report.end() ? "<missing>" : it->second;
}

TEST_F(XlrdReads, ReviewSheetValuesFormatsAndLayout) {
  const auto report = read(makeReviewWorkbook());
  ASSERT_TRUE(report);
  const Report& r = *report;
  ASSERT_EQ(at(r, "sheets/count"), "3");
  EXPECT_EQ(at(r, "sheets/0/name"), "1、店铺初盘-复查表");
  // The title row and the header row come before the item rows, so 2 + 40 = 42 rows.
  EXPECT_EQ(at(r, "sheets/0/nrows"), std::to_string(2 + kItemRows));
  EXPECT_EQ(at(r, "sheets/0/ncols"), "12");
  EXPECT_EQ(at(r, "sheets/0/selected"), "true");
  EXPECT_EQ(at(r, "sheets/0/gridlines"), "false");
  // Merged ranges are [first row, row after last, first column, column after last], counted from
  // 0, so [0,1,0,12] is A1:L1.
  EXPECT_EQ(at(r, "sheets/0/merged"), "[[0,1,0,12]]");

  const std::string title = "sheets/0/cells/A1/";
  EXPECT_EQ(at(r, title + "value"), "云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表");
  EXPECT_EQ(at(r, title + "font/name"), "宋体");
  // Charset 134 is the Windows GB2312 character set; font heights are in twentieths of a point, so
  // 320 is 16 pt here and 240 at the header is 12 pt.
  EXPECT_EQ(at(r, title + "font/charset"), "134");
  EXPECT_EQ(at(r, title + "font/height"), "320");
  EXPECT_EQ(at(r, title + "font/bold"), "true");
  EXPECT_EQ(at(r, title + "fill"), rgb(kTitleFill));
  // In xlrd's codes horizontal 2 and vertical 1 both mean centred.
  EXPECT_EQ(at(r, title + "halign"), "2");
  EXPECT_EQ(at(r, title + "valign"), "1");

  const std::string header = "sheets/0/cells/C2/";
  EXPECT_EQ(at(r, header + "value"), "货号");
  EXPECT_EQ(at(r, header + "fill"), rgb(kHeaderFill));
  EXPECT_EQ(at(r, header + "font/height"), "240");
  // Line style 1 on all four sides is a thin border.
  EXPECT_EQ(at(r, header + "borders"), "[1,1,1,1]");
  EXPECT_EQ(at(r, header + "wrap"), "true");

  for (int row = 3; row < 3 + kItemRows; ++row) {
    SCOPED_TRACE(row);
    auto cell = [&](const char* col, const char* what) {
      return at(r, "sheets/0/cells/" + std::string(col) + std::to_string(row) + "/" + what);
    };
    EXPECT_EQ(cell("C", "type"), "text");
    EXPECT_EQ(cell("C", "value"), itemNumber(row));
    EXPECT_EQ(cell("C", "format"), "@");
    // Odd item rows carry the band fill and even ones none, which the script reports as "null".
    EXPECT_EQ(cell("C", "fill"), row % 2 == 1 ? rgb(kBandFill) : "null");
    // Numbers are compared exactly: the double read back must equal the one the fixture computes.
    EXPECT_EQ(std::stod(cell("I", "value")), variance(row));
    EXPECT_EQ(cell("I", "fill"), variance(row) < 0 ? rgb(kNegativeFill) : "null");
    EXPECT_EQ(cell("G", "format"), "0");
    // J is recomputed here with the same multiplication, so any change of the value on its way
    // through the file shows up.
    EXPECT_EQ(std::stod(cell("J", "value")), variance(row) * 4.35);
    EXPECT_EQ(cell("J", "format"), "0.00");
  }
  const std::string note = "sheets/0/cells/L3/";
  EXPECT_EQ(at(r, note + "font/color"), rgb(kNoteColor));
  EXPECT_EQ(at(r, note + "font/name"), "Arial");
  EXPECT_EQ(at(r, note + "font/charset"), "0");
  // The last side has line style 2, a medium border, and the others are thin; only the last colour
  // of the border colour list is checked, taken from its last "[".
  EXPECT_EQ(at(r, note + "borders"), "[1,1,1,2]");
  EXPECT_EQ(at(r, note + "border_colors").substr(at(r, note + "border_colors").rfind('[')),
            rgb(kNoteBorderColor) + "]");
  EXPECT_EQ(at(r, note + "format"), "0.000");

  // The stored width includes the cell padding; shown as the application shows it (whole
  // pixels of 7-pixel digits, less 5 pixels of padding) it is the width set, to the pixel.
  for (int col = 0; col < 12; ++col) {
    const double stored = std::stod(at(r, "sheets/0/col_widths/" + std::to_string(col)));
    // Worked example: width 10 shows as 10 × 7 + 5 = 75 pixels, which this formula gives for
    // stored values from 2725 to 2761; the tolerance of 1/7 is one pixel.
    const double pixels = std::floor((stored + 18) / 256 * 7);
    EXPECT_NEAR((pixels - 5) / 7, kColumnWidths[col], 1.0 / 7) << col;
  }
  // Heights are in twips: 600 is 30 pt and 555 is 27.75 pt; item rows have no height of their own,
  // so none is reported for them.
  EXPECT_EQ(at(r, "sheets/0/row_heights/0"), "600");
  EXPECT_EQ(at(r, "sheets/0/row_heights/1"), "555");
  EXPECT_EQ(at(r, "sheets/0/row_heights/2"), "<missing>");

  const std::string page = "sheets/0/page/";
  // The footer holds only the parts that have text, each after its code &L, &C or &R; an empty
  // header means none was written.
  EXPECT_EQ(at(r, page + "footer"),
            std::string("&L") + kLeftFooter + "&C" + kCenterFooter + "&R" + kRightFooter);
  EXPECT_EQ(at(r, page + "header"), "");
  EXPECT_EQ(at(r, page + "fit_to_page"), "true");
  // fit_tall 0 leaves the number of pages down open, while fit_wide 1 keeps all columns on one
  // page.
  EXPECT_EQ(at(r, page + "fit_wide"), "1");
  EXPECT_EQ(at(r, page + "fit_tall"), "0");
  EXPECT_EQ(at(r, page + "paper"), "9");
  EXPECT_EQ(at(r, page + "portrait"), "true");
  EXPECT_EQ(at(r, page + "center_horizontally"), "true");
  EXPECT_EQ(at(r, page + "center_vertically"), "false");
  EXPECT_EQ(at(r, page + "left_margin"), "0.2");
  EXPECT_EQ(at(r, page + "bottom_margin"), "0.59");
  EXPECT_EQ(at(r, page + "footer_margin"), "0.4");

  ASSERT_EQ(at(r, "names/count"), "2");
  EXPECT_EQ(at(r, "names/0/name"), "Print_Area");
  EXPECT_EQ(at(r, "names/0/scope"), "1");
  // Areas are [first sheet, sheet after last, first row, row after last, first column, column
  // after last] from 0: [1,2,1,10,1,4] is B2:D10 on sheet 1, and [0,1,0,2,0,256] is rows 1 and 2
  // across all 256 columns of sheet 0; scope is the index of the sheet that owns the name.
  EXPECT_EQ(at(r, "names/0/area"), "[1,2,1,10,1,4]");
  EXPECT_EQ(at(r, "names/1/name"), "Print_Titles");
  EXPECT_EQ(at(r, "names/1/scope"), "0");
  EXPECT_EQ(at(r, "names/1/area"), "[0,1,0,2,0,256]");
}

TEST_F(XlrdReads, OtherValuesRowAndColumnFormatsAndPageSetup) {
  WorkbookModel book = makeReviewWorkbook();
  // Sheets count from 0, so the second sheet becomes active and the first must lose its selection.
  book.setActiveSheet(1);
  const auto report = read(book);
  ASSERT_TRUE(report);
  const Report& r = *report;
  EXPECT_EQ(at(r, "sheets/0/selected"), "false");
  EXPECT_EQ(at(r, "sheets/1/selected"), "true");
  EXPECT_EQ(at(r, "sheets/1/gridlines"), "true");
  auto typeAndValue = [&](const char* a1) {
    const std::string cell = std::string("sheets/1/cells/") + a1 + "/";
    return at(r, cell + "type") + " " + at(r, cell + "value");
  };
  EXPECT_EQ(typeAndValue("B2"), "boolean 1");
  EXPECT_EQ(typeAndValue("C2"), "boolean 0");
  EXPECT_EQ(typeAndValue("B3"), "error 42");  // #N/A
  EXPECT_EQ(typeAndValue("C3"), "error 36");  // infinity has no .xls form: #NUM!
  EXPECT_EQ(typeAndValue("B4"), "number -123456789.125");
  EXPECT_EQ(typeAndValue("C4"), "number 0.1");
  EXPECT_EQ(typeAndValue("D10"), "text Ünïcode ＆ 全角");
  // Hidden rows and columns are reported by their 0-based index.
  EXPECT_EQ(at(r, "sheets/1/row_hidden"), "[6]");
  EXPECT_EQ(at(r, "sheets/1/col_hidden"), "[4]");

  const std::string page = "sheets/1/page/";
  EXPECT_EQ(at(r, page + "portrait"), "false");
  EXPECT_EQ(at(r, page + "fit_to_page"), "false");
  EXPECT_EQ(at(r, page + "scale"), "80");
  EXPECT_EQ(at(r, page + "header"), "&C&\"Arial,Bold\"Page &P");
  EXPECT_EQ(at(r, page + "footer"), "");
  EXPECT_EQ(at(r, page + "print_gridlines"), "true");
  EXPECT_EQ(at(r, "sheets/1/row_breaks"), "[[4,0,255],[8,0,255]]");  // the rows after them
  EXPECT_EQ(at(r, "sheets/0/page/print_gridlines"), "false");

  // A sheet with no cells is still written, with zero rows.
  EXPECT_EQ(at(r, "sheets/2/name"), "空表");
  EXPECT_EQ(at(r, "sheets/2/nrows"), "0");
}

// A cell keeps its own default format inside a formatted row.
TEST_F(XlrdReads, CellFormatWinsOverTheRowFormat) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Sheet1");
  Style shaded;
  shaded.fill = Rgb{1, 2, 3};
  sheet.rowInfo(2).style = book.styles().intern(shaded);
  sheet.setValue(2, 3, CellValue::number(5));
  // Style index 0 is set on purpose: C2 must keep it and not inherit the row's fill, even though 0
  // is the default index.
  sheet.setStyle(2, 3, 0);
  sheet.setValue(2, 1, CellValue::number(6));  // takes the row's format
  const auto report = read(book);
  ASSERT_TRUE(report);
  EXPECT_EQ(at(*report, "sheets/0/cells/C2/fill"), "null");
  // xlrd reports every number as a float, hence "5.0".
  EXPECT_EQ(at(*report, "sheets/0/cells/C2/value"), "5.0");
  EXPECT_EQ(at(*report, "sheets/0/cells/A2/fill"), "[1,2,3]");
}

// Texts longer than a record, in one-byte and two-byte form, split across CONTINUE records
// at every kind of boundary.
TEST_F(XlrdReads, LongAndManyStringsCrossContinueRecords) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Strings");
  std::vector<std::string> texts;
  // 9000 one-byte characters are more than the 8224 bytes of data one BIFF8 record carries, so
  // this text alone must continue into a further record.
  texts.push_back(std::string(9000, 'x'));
  std::string chinese;
  // 5000 two-byte characters, which is 10000 bytes.
  for (int i = 0; i < 5000; ++i) chinese += (i % 2 ? "盘" : "点");
  texts.push_back(chinese);
  // 32767 characters, the longest text the writer accepts.
  texts.push_back(std::string(32767, 'y'));
  // Lengths from 0 to 36 plus the number make the strings different sizes, so record ends fall at
  // many different points inside and between them.
  for (int i = 0; i < 3000; ++i) {
    std::string text =
        std::string(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26)) +
        std::to_string(i);
    if (i % 5 == 0) text += "货号";
    if (i % 7 == 3) text += "Äé°";  // beyond ASCII, yet every character fits one byte
    texts.push_back(text);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    sheet.setValue(static_cast<int>(i) + 1, 1, CellValue::text(texts[i]));
    // Column B repeats column A, so each text is used twice.
    sheet.setValue(static_cast<int>(i) + 1, 2, CellValue::text(texts[i]));  // shared entries
  }
  const auto report = read(book);
  ASSERT_TRUE(report);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string row = std::to_string(i + 1);
    // ASSERT stops at the first wrong string instead of reporting thousands.
    ASSERT_EQ(at(*report, "sheets/0/cells/A" + row + "/value"), texts[i]) << i;
    ASSERT_EQ(at(*report, "sheets/0/cells/B" + row + "/value"), texts[i]) << i;
  }
}

// 56 colours beyond the default palette each get a slot of their own; more than that still
// give a valid file, the extra colours shown in the nearest slot.
TEST_F(XlrdReads, PaletteHoldsEveryColourExactly) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Colours");
  // Red runs 7, 11, ... 243 for i from 0 to 59, so all 60 fills differ and each stays within one
  // byte.
  auto colorOf = [](int i) { return Rgb{static_cast<std::uint8_t>(7 + i * 4), 77, 177}; };
  for (int i = 0; i < 60; ++i) {
    Style style;
    style.fill = colorOf(i);
    sheet.setValue(i + 1, 1, CellValue::number(i));
    sheet.setStyle(i + 1, 1, book.styles().intern(style));
  }
  const auto report = read(book);
  ASSERT_TRUE(report);
  for (int i = 0; i < 60; ++i) {
    const std::string fill = at(*report, "sheets/0/cells/A" + std::to_string(i + 1) + "/fill");
    // The first 56 must keep their exact colour; for the rest the test only asks that some colour
    // was reported.
    if (i < 56) {
      EXPECT_EQ(fill, rgb(colorOf(i))) << i;
    } else {
      EXPECT_EQ(fill.front(), '[') << i;
    }
  }
}

// A MERGEDCELLS record holds at most 1026 ranges; the rest follow in further records.
TEST_F(XlrdReads, ManyMergedRangesAllArrive) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Merges");
  // Each range merges columns B to D of one row; 2100 ranges fill two records of 1026 and leave 48
  // for a third.
  for (int i = 0; i < 2100; ++i) sheet.merges().push_back({{i + 1, 2}, {i + 1, 4}});
  sheet.setValue(1, 1, CellValue::number(1));
  const auto report = read(book);
  ASSERT_TRUE(report);
  EXPECT_EQ(at(*report, "sheets/0/merged/count"), "2100");
  const std::string merged = at(*report, "sheets/0/merged");
  // The last range is row 2100, B to D: [2099,2100,1,4] counted from 0 with exclusive ends.
  EXPECT_TRUE(merged.ends_with(",[2099,2100,1,4]]")) << merged.substr(merged.size() - 40);
}

// More than 109 allocation-table sectors (a stream over 7 MB) need extra DIFAT sectors.
TEST_F(XlrdReads, LargeSheetOpens) {
  // 60000 × 10 = 600000 numeric cells make the workbook stream pass the size checked below.
  constexpr int kRows = 60000, kCols = 10;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("Large");
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      sheet.setValue(row, col, CellValue::number(row + col / 7.0));
    }
  }
  const auto report = read(book, true);
  ASSERT_TRUE(report);
  EXPECT_EQ(at(*report, "nrows"), std::to_string(kRows));
  EXPECT_EQ(at(*report, "ncols"), std::to_string(kCols));
  EXPECT_EQ(at(*report, "mismatches"), "0");
  // The header holds 109 allocation-table sectors, and each maps 128 sectors of 512 bytes, so 109
  // × 128 × 512 = 7143424 bytes is the most a stream can reach without extra DIFAT sectors.
  EXPECT_GT(std::stod(at(*report, "stream_size")), 109.0 * 128 * 512);
}

// A row whose height the program never set is stored as tall as its tallest font, so every
// reader shows an 18-point title whole; rows of the default font keep the default height.
TEST_F(XlrdReads, RowsWithoutTheirOwnHeightAreAsTallAsTheirTallestFont) {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("自查表");
  Style title;
  title.font.size = 18;
  title.font.bold = true;
  sheet.setValue(1, 1, CellValue::text("盘点结束店铺自查表"));
  sheet.setStyle(1, 1, book.styles().intern(title));
  sheet.setValue(2, 1, CellValue::text("货号"));
  sheet.setValue(3, 1, CellValue::text("已定高度"));
  sheet.setStyle(3, 1, book.styles().intern(title));
  // Row 3 has the same 18-point font but its own height, which must win over the font.
  sheet.rowInfo(3).height = 30;
  const auto report = read(book);
  ASSERT_TRUE(report);
  const std::string heights = "sheets/0/row_stored_heights/";
  // 18 pt × 1.25 = 22.5 pt, which is 450 twips; row 2 has only the default font, and row 3 keeps
  // its own 30 pt, which is 600 twips.
  EXPECT_EQ(at(*report, heights + "0"), "450");  // twips: 22.5 pt
  EXPECT_EQ(at(*report, heights + "1"), "270");
  EXPECT_EQ(at(*report, heights + "2"), "600");
}

}  // namespace
}  // namespace spreadsheet::xls::testing
