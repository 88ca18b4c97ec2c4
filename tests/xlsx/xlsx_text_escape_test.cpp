// Texts XML cannot carry as they are reach the .xlsx in the format's escaped form and come
// back whole, through our reader and through independent ones.

#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

using namespace std::string_literals;

// Builds "控制" followed by each of the 32 characters 0x00 to 0x1F, each followed by ".". The NUL is
// included, since std::string holds it.
std::string everyControlCharacter() {
  std::string text = "控制";
  for (char ch = 0; ch < 0x20; ++ch) text += {ch, '.'};
  return text;
}

// One row of the test: the text stored, what escape-decoding readers give back, and what openpyxl
// gives back.
struct TextCase {
  std::string written;
  std::string read;      // what every reader decoding the escapes finds
  std::string openpyxl;  // what python3-openpyxl 3.0 finds: it decodes only "_x005F_"
};

// openpyxl sees the escapes themselves for every control except tab and newline, which XML carries
// as they are. For example, 13 is formatted as "_x000D_" followed by ".".
std::vector<TextCase> textCases() {
  const std::string controls = everyControlCharacter();
  std::string controlsForOpenpyxl = "控制";
  for (int ch = 0; ch < 0x20; ++ch) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "_x%04X_", ch);
    controlsForOpenpyxl += (ch == '\t' || ch == '\n' ? std::string(1, char(ch)) : escaped) + ".";
  }
  // Covers U+FFFE and U+FFFF, NUL, text that already looks like an escape, and lookalikes that
  // must stay literal. It also covers a four-byte emoji and invalid UTF-8, whose bad bytes each
  // come back as U+FFFD.
  return {
      {controls, controls, controlsForOpenpyxl},
      {"\uFFFE前后\uFFFF", "\uFFFE前后\uFFFF", "_xFFFE_前后_xFFFF_"},
      {"A\0B"s, "A\0B"s, "A_x0000_B"},
      {"_x0001_", "_x0001_", "_x0001_"},
      // openpyxl drops every "x005F_" it sees, its own in the stored form too.
      {"_x005F_x0041_", "_x005F_x0041_", "_x0041_"},
      {"_x00e9_ _X0041_ _x12_ _x", "_x00e9_ _X0041_ _x12_ _x", "_x00e9_ _X0041_ _x12_ _x"},
      {"😀 商品", "😀 商品", "😀 商品"},
      {"坏\xFF字节\xE4\xB8", "坏\uFFFD字节\uFFFD\uFFFD", "坏\uFFFD字节\uFFFD\uFFFD"},
      {"普通文本 a_b", "普通文本 a_b", "普通文本 a_b"},
  };
}

// Texts are compared as lowercase hex so that NULs, control characters and replacement characters
// show up in failure messages; "A\0B" becomes "410042".
std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char ch : bytes) {
    out += digits[ch >> 4];
    out += digits[ch & 15];
  }
  return out;
}

// Case i goes to column A of row i + 1, with style index 0.
WorkbookModel workbookOf(const std::vector<TextCase>& cases) {
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& sheet = book.addSheet("文本");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    sheet.store(static_cast<int>(i) + 1, 1, CellValue::text(cases[i].written), 0);
  }
  return book;
}

class XlsxTextEscape : public ::testing::Test {
 protected:
  // The file is written before each test of the fixture, so every test reads a fresh copy in its
  // own scratch folder.
  void SetUp() override { writeXlsx(workbookOf(cases_), file_); }
  xlsx_test::ScratchDir dir_;
  // file_ is built from dir_, so dir_ must stay declared above it, because members are initialised
  // in declaration order.
  std::filesystem::path file_ = dir_ / "texts.xlsx";
  std::vector<TextCase> cases_ = textCases();
};

TEST_F(XlsxTextEscape, OurReaderGetsEveryTextBack) {
  const WorkbookModel book = readXlsx(xlsx_test::readBytes(file_), "texts.xlsx");
  for (std::size_t i = 0; i < cases_.size(); ++i) {
    EXPECT_EQ(hex(book.sheet(0).value(static_cast<int>(i) + 1, 1).asText()), hex(cases_[i].read))
        << "row " << i + 1;
  }
}

TEST_F(XlsxTextEscape, IndependentReadersOpenTheFileAndFindTheTexts) {
  if (const auto why = xlsx_test::missingPython("openpyxl"); !why.empty()) GTEST_SKIP() << why;
  // Each output line is read as a row number, openpyxl's text in hex, and a second hex text that
  // must equal the decoded form.
  std::istringstream lines(xlsx_test::runPython(STW_TEST_DATA "/dump_texts.py", {file_.string()}));
  std::string line;
  std::size_t seen = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::size_t row;
    std::string openpyxl, xml;
    fields >> row >> openpyxl >> xml;
    // A bad row number stops the test before it is used to index cases_.
    ASSERT_TRUE(row >= 1 && row <= cases_.size()) << line;
    EXPECT_EQ(openpyxl, hex(cases_[row - 1].openpyxl)) << "row " << row;
    EXPECT_EQ(xml, hex(cases_[row - 1].read)) << "row " << row;
    ++seen;
  }
  // The lines are also counted, so a row the script never printed still fails.
  EXPECT_EQ(seen, cases_.size());
}

// LibreOffice decodes every escape the application does; its CSV export shows what it read.
TEST_F(XlsxTextEscape, LibreOfficeFindsTheTexts) {
  if (const auto why = stw_testing::missingLibreOffice(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  // Exports the sheet as CSV through headless soffice, using a profile in the scratch folder; the
  // result lands in out/texts.csv.
  const std::string command =
      "cd '" + dir_.path().string() +
      "' && timeout 300 soffice --headless -env:UserInstallation=file://" + dir_.path().string() +
      "/profile --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir out texts.xlsx "
      ">log.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::uint8_t> csv = xlsx_test::readBytes(dir_ / "out" / "texts.csv");
  // LibreOffice parts from the application in two ways: in a cell of several lines a
  // carriage return is a line break like any other, and "_x12_" is an escape to it too.
  const auto asLibreOfficeShows = [](std::string text) {
    // Only a text containing "\n" has its "\r"s turned into line breaks, and only the first
    // "_x12_" is replaced. For example, "_x00e9_ _X0041_ _x12_ _x" gets the 0x12 byte in place of
    // "_x12_".
    if (text.find('\n') != std::string::npos) std::replace(text.begin(), text.end(), '\r', '\n');
    if (const std::size_t at = text.find("_x12_"); at != std::string::npos) {
      text.replace(at, 5, "\x12");
    }
    return text;
  };
  std::string expected;
  for (const TextCase& c : cases_) {
    const std::string text = asLibreOfficeShows(c.read);
    // A text holding CR, LF, a comma or a double quote is wrapped in quotes in the expected CSV,
    // one line per case.
    const bool quoted = text.find_first_of("\r\n,\"") != std::string::npos;
    expected += quoted ? "\"" + text + "\"\n" : text + "\n";
  }
  EXPECT_EQ(hex(std::string(csv.begin(), csv.end())), hex(expected));
}

// A sheet name, a footer, a font name and a number format keep escape-like text and control
// characters through a round trip. A sheet name with a control character is refused by writeXlsx.
TEST(XlsxTextEscapeForm, OtherTextsRoundTripAndSheetNamesMustBePlain) {
  xlsx_test::ScratchDir dir;
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& sheet = book.addSheet("_x0041_");
  sheet.pageSetup().centerFooter = "第&P页\x01_x0041_\uFFFF";
  Style odd;
  odd.font.name = "宋体\x02";
  odd.numberFormat = "0.00\x03\"_x0041_\"";
  sheet.store(1, 1, CellValue::number(1), book.styles().intern(odd));
  writeXlsx(book, dir / "other.xlsx");
  const WorkbookModel back = readXlsx(xlsx_test::readBytes(dir / "other.xlsx"), "other.xlsx");
  EXPECT_EQ(back.sheet(0).name(), "_x0041_");
  EXPECT_EQ(back.sheet(0).pageSetup().centerFooter, "第&P页\x01_x0041_\uFFFF");
  const Style& style = back.styles().get(back.sheet(0).styleAt(1, 1));
  EXPECT_EQ(style.font.name, odd.font.name);
  EXPECT_EQ(style.numberFormat, odd.numberFormat);
  // When openpyxl is present it only has to open the file, since runPython fails the test on a
  // non-zero exit.
  if (xlsx_test::missingPython("openpyxl").empty()) {
    xlsx_test::runPython(STW_TEST_DATA "/dump_texts.py", {(dir / "other.xlsx").string()});
  }

  WorkbookModel badName(FileFormat::Xlsx);
  badName.addSheet("表\x01");
  try {
    writeXlsx(badName, dir / "name.xlsx");
    FAIL() << "a sheet name with a control character was written";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find("工作表名称含有控制字符或无效字符"), std::string::npos)
        << e.what();
  }
}

// Upper- and lower-case hex both decode, and a surrogate pair joins into one character while lone
// surrogates become U+FFFD. "_x005F_" yields a literal underscore, so what follows stays
// undecoded, and malformed forms stay as they are. In "__x0041_" the leading "_" is kept and
// "_x0041_" becomes "A".
TEST(XlsxTextEscapeForm, DecodingFollowsTheApplication) {
  const struct {
    std::string stored, text;
  } cases[] = {
      {"_x000d__x000A_", "\r\n"}, {"_x005F_x005F_", "_x005F_"},
      {"_xD83D__xDE00_", "😀"},    {"_xD83D_ and _xDE00_", "\uFFFD and \uFFFD"},
      {"_x0000_", "\0"s},         {"_x00_ _xGGGG_ __x0041_", "_x00_ _xGGGG_ _A"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(decodeXlsxEscapes(c.stored)), hex(c.text)) << c.stored;
}

}  // namespace
}  // namespace spreadsheet::xlsx
