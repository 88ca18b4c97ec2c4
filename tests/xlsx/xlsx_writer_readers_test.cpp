// What the writer makes, as strict readers take it: the elements of each part in the order
// the format's schema gives them, numbers back to the last bit, texts and sheet names with
// the characters XML reserves, and LibreOffice finding the formats, widths, merges and page
// set-up that python3-openpyxl finds.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "platform/spreadsheet/formats/xlsx/zip_package.h"
#include "shelf_workbook.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

// The child elements each root may have, in the order CT_Worksheet, CT_Stylesheet and
// CT_Workbook give them (ECMA-376 Part 1, schema sml.xsd).
const std::vector<std::string> kWorksheetOrder = {"sheetPr",
                                                  "dimension",
                                                  "sheetViews",
                                                  "sheetFormatPr",
                                                  "cols",
                                                  "sheetData",
                                                  "sheetCalcPr",
                                                  "sheetProtection",
                                                  "protectedRanges",
                                                  "scenarios",
                                                  "autoFilter",
                                                  "sortState",
                                                  "dataConsolidate",
                                                  "customSheetViews",
                                                  "mergeCells",
                                                  "phoneticPr",
                                                  "conditionalFormatting",
                                                  "dataValidations",
                                                  "hyperlinks",
                                                  "printOptions",
                                                  "pageMargins",
                                                  "pageSetup",
                                                  "headerFooter",
                                                  "rowBreaks",
                                                  "colBreaks",
                                                  "customProperties",
                                                  "cellWatches",
                                                  "ignoredErrors",
                                                  "smartTags",
                                                  "drawing",
                                                  "legacyDrawing",
                                                  "legacyDrawingHF",
                                                  "picture",
                                                  "oleObjects",
                                                  "controls",
                                                  "webPublishItems",
                                                  "tableParts",
                                                  "extLst"};
const std::vector<std::string> kStylesheetOrder = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
const std::vector<std::string> kWorkbookOrder = {"fileVersion",    "fileSharing",
                                                 "workbookPr",     "workbookProtection",
                                                 "bookViews",      "sheets",
                                                 "functionGroups", "externalReferences",
                                                 "definedNames",   "calcPr",
                                                 "oleSize",        "customWorkbookViews",
                                                 "pivotCaches",    "smartTagPr",
                                                 "smartTagTypes",  "webPublishing",
                                                 "fileRecoveryPr", "webPublishObjects",
                                                 "extLst"};
// Child order of a border element, as CT_Border gives it.
const std::vector<std::string> kBorderOrder = {"start",  "end",      "left",     "right",     "top",
                                               "bottom", "diagonal", "vertical", "horizontal"};
// Child order of headerFooter, as CT_HeaderFooter gives it.
const std::vector<std::string> kHeaderFooterOrder = {"oddHeader",  "oddFooter",   "evenHeader",
                                                     "evenFooter", "firstHeader", "firstFooter"};

// Fails unless the element's children come in the schema's order, each at most once.
void expectOrder(const pugi::xml_node& parent, const std::vector<std::string>& order,
                 const std::string& where) {
  // next marks the place after the last match, so each child is searched for only later in the
  // order. A child placed too early, or repeated, is then not found and fails.
  std::size_t next = 0;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    // Text, comment and whitespace nodes are skipped.
    if (c.type() != pugi::node_element) continue;
    const auto it = std::find(order.begin() + static_cast<std::ptrdiff_t>(next), order.end(),
                              std::string(c.name()));
    // ASSERT returns only from this void helper, so the calling test goes on to check the
    // remaining parts.
    ASSERT_NE(it, order.end()) << where << ": <" << c.name() << "> out of order or unknown";
    next = static_cast<std::size_t>(it - order.begin()) + 1;
  }
}

// Reads a part into xml and parses it in place, so xml must outlive any use of doc. It returns the
// root element, or an empty node when the part is missing or malformed.
pugi::xml_node parsePart(ZipPackage& zip, const std::string& name, pugi::xml_document& doc,
                         std::string& xml) {
  // A missing part becomes an empty string and is reported as a test failure instead of an
  // exception.
  xml = zip.read(name).value_or("");
  EXPECT_FALSE(xml.empty()) << name;
  EXPECT_TRUE(doc.load_buffer_inplace(xml.data(), xml.size())) << name;
  return doc.document_element();
}

// The shelf workbook with the rest of what the writer maps on its first sheet.
WorkbookModel everyFeature() {
  WorkbookModel book = xlsx_test::makeShelfWorkbook();
  SheetModel& sheet = book.sheet(0);
  sheet.setDefaultColumnWidth(10);
  sheet.setDefaultRowHeight(18);
  sheet.column(3).hidden = true;
  sheet.rowInfo(3).hidden = true;
  // The designated initializer leaves every field but wrapText at its default, giving row 4 a
  // row-level style.
  sheet.rowInfo(4).style = book.styles().intern(Style{.wrapText = true});
  // Adds the merge A5:B6 (rows 5 to 6, columns 1 to 2).
  sheet.merges().push_back(CellRange{{5, 1}, {6, 2}});
  PageSetup& p = sheet.pageSetup();
  p.zoom = 85;
  p.orientation = Orientation::Landscape;
  p.centerVertically = true;
  p.centerHeader = "页眉 &P";
  p.printTitleRows = RowSpan{1, 1};
  return book;
}

// Writes every feature, then checks child order in both worksheets and their headerFooter, in the
// stylesheet and each border, and in the workbook. The remaining parts only have to exist and
// parse.
TEST(XlsxWriterParts, ElementsComeInTheSchemasOrder) {
  xlsx_test::ScratchDir dir;
  writeXlsx(everyFeature(), dir / "all.xlsx");
  const auto bytes = xlsx_test::readBytes(dir / "all.xlsx");
  ZipPackage zip(bytes);
  pugi::xml_document doc;
  std::string xml;

  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
    SCOPED_TRACE(part);
    const pugi::xml_node sheet = parsePart(zip, part, doc, xml);
    ASSERT_STREQ(sheet.name(), "worksheet");
    expectOrder(sheet, kWorksheetOrder, part);
    // An absent headerFooter gives an empty node with no children, which passes.
    expectOrder(sheet.child("headerFooter"), kHeaderFooterOrder, part);
    EXPECT_TRUE(sheet.child("sheetData")) << "sheetData is required";
    // Rows and the cells of a row in ascending order.
    int lastRow = 0;
    for (const pugi::xml_node row : sheet.child("sheetData").children("row")) {
      // Rows must rise strictly. Row numbers start at 1, so lastRow starting at 0 accepts the
      // first row.
      EXPECT_GT(row.attribute("r").as_int(), lastRow);
      lastRow = row.attribute("r").as_int();
      std::string lastRef;
      for (const pugi::xml_node c : row.children("c")) {
        const std::string ref = c.attribute("r").value();
        // References compare by length first, then as strings. Within one row the digits agree, so
        // this orders by column letters: "B3" before "C3", and "Z3" before "AA3".
        EXPECT_TRUE(lastRef.empty() || ref.size() > lastRef.size() ||
                    (ref.size() == lastRef.size() && ref > lastRef))
            << lastRef << " before " << ref;
        lastRef = ref;
      }
    }
  }
  const pugi::xml_node styles = parsePart(zip, "xl/styles.xml", doc, xml);
  expectOrder(styles, kStylesheetOrder, "styles.xml");
  for (const pugi::xml_node border : styles.child("borders").children("border")) {
    expectOrder(border, kBorderOrder, "border");
  }
  expectOrder(parsePart(zip, "xl/workbook.xml", doc, xml), kWorkbookOrder, "workbook.xml");
  for (const char* part :
       {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
        "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml"}) {
    parsePart(zip, part, doc, xml);
  }
}

// Gives the 16 hex digits of a double's bit pattern, so values that print alike but differ in the
// last bit still fail; 1.0 gives "3ff0000000000000".
std::string hexOfBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// Two lowercase hex digits per byte, the form the dump script's values are compared in.
std::string hexOfText(std::string_view text) {
  std::string out;
  char byte[3];
  for (const unsigned char ch : text) {
    std::snprintf(byte, sizeof byte, "%02x", ch);
    out += byte;
  }
  return out;
}

// The name holds &, <, >, both kinds of quote and non-ASCII characters. It must be escaped in XML
// and quoted where the print titles and print area refer to the sheet.
const std::string kSpecialSheetName = "R&D <\"价格\"> it's";

// These numbers lose bits when written with fewer than 17 significant digits or parsed inexactly.
// 0.1 + 0.2 is 0.30000000000000004, 9007199254740993.0 is already rounded to 9007199254740992 at
// compile time, and nextafter(1, 2) is 1 + 2^-52.
const std::vector<double>& awkwardNumbers() {
  static const std::vector<double> numbers = {0.1 + 0.2,
                                              1.0 / 3,
                                              2.0 / 3 * 1e-300,
                                              5e-324,  // subnormal
                                              1e300,
                                              123456789012345678.0,
                                              9007199254740993.0,  // past 2^53
                                              -1234.5678,
                                              0.0001,
                                              1e21,
                                              std::nextafter(1.0, 2.0),
                                              299792458};
  return numbers;
}

// Reserved XML characters, surrounding spaces, a leading tab, a trailing newline, text that looks
// like an entity, CDATA markers and a formula-like text; each must come back unchanged.
const std::vector<std::string>& specialTexts() {
  static const std::vector<std::string> texts = {"a & b < c > d \"e\" 'f'",
                                                 "  前后有空格  ",
                                                 "\t制表符开头",
                                                 "末尾换行\n",
                                                 "&amp; 原样",
                                                 "]]> 与 <![CDATA[",
                                                 "=1+1"};
  return texts;
}

WorkbookModel specialWorkbook() {
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& sheet = book.addSheet(kSpecialSheetName);
  // There are 12 numbers and 7 texts, so rows 1 to 12 get numbers and only rows 1 to 7 get texts.
  // The print area A1:B12 is what openpyxl later reports as "$A$1:$B$12".
  const std::size_t rows = std::max(awkwardNumbers().size(), specialTexts().size());
  for (std::size_t i = 0; i < rows; ++i) {
    const int row = static_cast<int>(i) + 1;
    if (i < specialTexts().size()) sheet.setValue(row, 1, CellValue::text(specialTexts()[i]));
    if (i < awkwardNumbers().size()) sheet.setValue(row, 2, CellValue::number(awkwardNumbers()[i]));
  }
  sheet.pageSetup().printTitleRows = RowSpan{1, 2};
  sheet.pageSetup().printArea = CellRange{{1, 1}, {static_cast<int>(rows), 2}};
  book.addSheet("第二页");
  return book;
}

class XlsxWriterSpecialValues : public ::testing::Test {
 protected:
  // Each test writes its own file in its own scratch folder before it runs.
  void SetUp() override { writeXlsx(specialWorkbook(), file_); }
  xlsx_test::ScratchDir dir_;
  std::filesystem::path file_ = dir_ / "special.xlsx";
};

TEST_F(XlsxWriterSpecialValues, OurReaderGetsEveryBitBack) {
  const WorkbookModel book = readXlsx(xlsx_test::readBytes(file_), "special.xlsx");
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(sheet.name(), kSpecialSheetName);
  for (std::size_t i = 0; i < awkwardNumbers().size(); ++i) {
    EXPECT_EQ(hexOfBits(sheet.value(static_cast<int>(i) + 1, 2).asNumber()),
              hexOfBits(awkwardNumbers()[i]))
        << awkwardNumbers()[i];
  }
  for (std::size_t i = 0; i < specialTexts().size(); ++i) {
    EXPECT_EQ(sheet.value(static_cast<int>(i) + 1, 1).asText(), specialTexts()[i]);
  }
  EXPECT_EQ(sheet.pageSetup().printTitleRows, (RowSpan{1, 2}));
  // The expected area comes from a freshly built workbook, since the fixture keeps none.
  EXPECT_EQ(sheet.pageSetup().printArea, specialWorkbook().sheet(0).pageSetup().printArea);
}

TEST_F(XlsxWriterSpecialValues, OpenpyxlGetsEveryBitBack) {
  if (const auto why = xlsx_test::missingPython("openpyxl"); !why.empty()) GTEST_SKIP() << why;
  // The dump prints one KEY<TAB>VALUE line per fact: the sheet name in hex, the print titles, the
  // print area, and for each row its text in hex followed by the number's bits.
  const auto facts = xlsx_test::parseKeyValues(
      xlsx_test::runPython(STW_TEST_DATA "/dump_cells.py", {file_.string()}));
  EXPECT_EQ(facts.at("name"), hexOfText(kSpecialSheetName));
  // openpyxl reports print titles as "$1:$2" and the print area as a list of ranges, here just
  // one.
  EXPECT_EQ(facts.at("titles"), "$1:$2");
  EXPECT_EQ(facts.at("area"), "['$A$1:$B$12']");
  for (std::size_t i = 0; i < awkwardNumbers().size(); ++i) {
    const std::string row = std::to_string(i + 1);
    ASSERT_TRUE(facts.count(row)) << row;
    std::istringstream fields(facts.at(row));
    std::string text, bits;
    fields >> text >> bits;
    EXPECT_EQ(bits, hexOfBits(awkwardNumbers()[i])) << awkwardNumbers()[i];
    // Rows past 7 have no text, so only their bits are checked.
    if (i < specialTexts().size()) EXPECT_EQ(text, hexOfText(specialTexts()[i])) << row;
  }
}

// A row whose height the program never set is stored as tall as its tallest font (an 18-point
// title: 22.5 pt), so every reader shows it whole; rows of the default font store none.
TEST(XlsxWriterRowHeights, RowsWithoutTheirOwnHeightAreAsTallAsTheirTallestFont) {
  // The file goes to the system temporary folder under a fixed name and is removed after the dump.
  if (const auto why = xlsx_test::missingPython("openpyxl"); !why.empty()) GTEST_SKIP() << why;
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& sheet = book.addSheet("T");
  Style title;
  title.font.size = 18;
  sheet.setValue(1, 1, CellValue::text("盘点结束店铺自查表"));
  sheet.setStyle(1, 1, book.styles().intern(title));
  sheet.setValue(2, 1, CellValue::text("货号"));
  const auto file = std::filesystem::temp_directory_path() / "stw_title_row_height.xlsx";
  writeXlsx(book, file);
  const auto facts = xlsx_test::parseKeyValues(
      xlsx_test::runPython(STW_TEST_DATA "/dump_openpyxl.py", {file.string()}));
  std::filesystem::remove(file);
  // The dump prints heights with two decimals, so 22.5 points reads as "22.50". A missing key
  // means no height was stored.
  EXPECT_EQ(facts.count("height T!1") ? facts.at("height T!1") : "<none>", "22.50");
  // Row 2 holds only default-font text, so it must carry no height at all.
  EXPECT_EQ(facts.count("height T!2"), 0u);
}

// LibreOffice saves the file again as .xlsx; python3-openpyxl then finds in its copy what
// it finds in ours: values, fills, number formats, merges, widths and the page set-up.
TEST(XlsxWriterLibreOffice, FindsFormatsWidthsMergesAndPageSetUp) {
  if (const auto why = stw_testing::missingLibreOffice(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  if (const auto why = xlsx_test::missingPython("openpyxl"); !why.empty()) GTEST_SKIP() << why;
  xlsx_test::ScratchDir dir;
  writeXlsx(everyFeature(), dir / "ours.xlsx");
  const std::string command = "cd '" + dir.path().string() +
                              "' && timeout 300 soffice --headless -env:UserInstallation=file://" +
                              dir.path().string() +
                              "/profile --convert-to xlsx --outdir out ours.xlsx >log.txt 2>&1";
  // LibreOffice's copy goes to out/ours.xlsx, keeping the original file name.
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto ours = xlsx_test::parseKeyValues(
      xlsx_test::runPython(STW_TEST_DATA "/dump_openpyxl.py", {(dir / "ours.xlsx").string()}));
  const auto theirs = xlsx_test::parseKeyValues(xlsx_test::runPython(
      STW_TEST_DATA "/dump_openpyxl.py", {(dir / "out" / "ours.xlsx").string()}));
  std::size_t compared = 0;
  // value is a copy, so the page facts can be rewritten before they are compared.
  for (auto [key, value] : ours) {
    // Keys start with the kind of fact; only these kinds are compared, along with the widths
    // below.
    const bool kept = key.starts_with("value ") || key.starts_with("fill ") ||
                      key.starts_with("numfmt ") || key.starts_with("merges ") ||
                      key.starts_with("titles ") || key.starts_with("area ") ||
                      key.starts_with("center ") || key.starts_with("page ") ||
                      key.starts_with("sheets") || key.starts_with("active");
    // LibreOffice stores the error and the boolean as the formula that gives them.
    if (key == "value 说明!B7" || key.ends_with("!A7") || key.ends_with("!B7")) continue;
    // LibreOffice gives the first sheet's default width as the sheet's, not per column.
    if (key.starts_with("width ") && (theirs.count(key) || key.starts_with("width 电子货架表"))) {
      ASSERT_TRUE(theirs.count(key)) << key;
      // Widths must agree within 0.01 of a character.
      EXPECT_NEAR(std::stod(theirs.at(key)), std::stod(value), 0.01) << key;
      ++compared;
    } else if (kept) {
      // openpyxl reports an absent fitToPage as None, LibreOffice writes it as false.
      if (key.starts_with("page "))
        value = std::regex_replace(value, std::regex("\\|None\\|"), "|False|");
      EXPECT_EQ(theirs.count(key) ? theirs.at(key) : "<missing>", value) << key;
      ++compared;
    }
  }
  // Requiring more than 60 comparisons keeps the test from passing when the dump's keys stop
  // matching these prefixes and nothing gets compared.
  EXPECT_GT(compared, 60u);
}

}  // namespace
}  // namespace spreadsheet::xlsx
