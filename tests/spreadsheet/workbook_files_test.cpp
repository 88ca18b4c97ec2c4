#include "platform/spreadsheet/formats/workbook_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/workbook_dump.h"

namespace sheetapp {
namespace {

using spreadsheet::CellValue;
using spreadsheet::ContentKind;
using testing::AppTest;
using testing::errorNumberOf;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns an error numbered 0 with an empty message when f throws nothing, so a check for any real
// number then fails.
platform::Error errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e;
  }
  return platform::Error(0, "");
}

TEST(ContentSniff, RecognisesContentWhateverTheName) {
  const struct {
    std::vector<std::uint8_t> bytes;
    ContentKind kind;
  } cases[] = {
      {{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0}, ContentKind::Xls},
      {{'P', 'K', 3, 4, 20, 0}, ContentKind::Xlsx},
      {bytesOf("<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:"
               "spreadsheet\">"),
       ContentKind::SpreadsheetMl2003},
      {bytesOf("\xEF\xBB\xBF<html><body><TABLE><tr><td>1</td></tr></TABLE>"),
       ContentKind::HtmlTable},
      {{0xFF, 0xFE, '<', 0, 't', 0, 'a', 0, 'b', 0, 'l', 0, 'e', 0}, ContentKind::HtmlTable},
      {bytesOf("货号\t品名\r\nMT5001\t水\r\n"), ContentKind::DelimitedText},
      {bytesOf("a,b\r\n1,2\r\n\x1A"), ContentKind::DelimitedText},
      {{0xD0, 0xCF, 0x11}, ContentKind::Unknown},  // cut short
      {{0x00, 0x01, 0x02, 0x03}, ContentKind::Unknown},
      {{}, ContentKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(spreadsheet::sniffContent(c.bytes), c.kind);
}

class WorkbookFilesTest : public AppTest {};

TEST_F(WorkbookFilesTest, OpenFailuresCarryNumberAndWindowsPath) {
  const auto missing = errorOf([&] { app().Workbooks().Open("D:\\无此文件.xls"); });
  // A missing file gives 53 and names the path, a missing folder gives 76, and a folder opened as
  // a file gives 75.
  EXPECT_EQ(missing.number(), 53);
  EXPECT_NE(missing.description().find("D:\\无此文件.xls"), std::string::npos);
  EXPECT_EQ(errorNumberOf([&] { app().Workbooks().Open("D:\\无此文件夹\\a.xls"); }), 76);
  std::filesystem::create_directory(host("folder.xls"));
  EXPECT_EQ(errorNumberOf([&] { app().Workbooks().Open("D:\\folder.xls"); }), 75);

  writeFile(host("garbage.xls"), std::string("\x01\x02\x03\x00\x04", 5));
  const auto garbage = errorOf([&] { app().Workbooks().Open("D:\\garbage.xls"); });
  EXPECT_EQ(garbage.number(), 1004);
  EXPECT_EQ(garbage.description(), "无法打开文件 D:\\garbage.xls：不是有效的 Excel 文件");

  // None of the failed opens leaves a workbook open.
  EXPECT_EQ(app().Workbooks().Count(), 0);
}

// A workbook another program holds open is read, as the application opens it read-only;
// only replacing it is refused.
TEST_F(WorkbookFilesTest, AWorkbookInUseIsReadButNotReplaced) {
  // Tab-separated text under an .xls name is still opened, since the kind comes from the content.
  writeFile(host("busy.xls"), "a\tb\n");
  // This lock file beside busy.xls marks it as held; the open still succeeds and only SaveAs over
  // it is refused, leaving the old bytes.
  writeFile(host(".~lock.busy.xls#"), "");
  auto& book = app().Workbooks().Open("D:\\busy.xls");
  EXPECT_EQ(book.Sheets(1).Cells(1, 2).Value(), spreadsheet::CellValue::text("b"));
  const auto refused = errorOf([&] { book.SaveAs("D:\\busy.xls", XlFileFormat::xlExcel8); });
  EXPECT_EQ(refused.number(), 70);
  EXPECT_EQ(refused.description(), "文件正被另一个程序使用: D:\\busy.xls");
  EXPECT_EQ(readFile(host("busy.xls")), "a\tb\n");
}

TEST_F(WorkbookFilesTest, AFailedSaveLeavesTheOldFileAndNoLeftovers) {
  writeFile(host("out.xls"), "old content");
  auto& book = app().Workbooks().Add();
  // More rows than an .xls sheet holds: the writer refuses, naming the sheet and the file.
  book.Sheets(1).Cells(70000, 1).Value(1);
  const auto tooLong = errorOf([&] { book.SaveAs("D:\\out.xls", XlFileFormat::xlExcel8); });
  EXPECT_EQ(tooLong.number(), 1004);
  EXPECT_EQ(tooLong.description(),
            "无法保存为 .xls 文件：工作表“Sheet1”超过 65536 行（文件：D:\\out.xls）");
  EXPECT_EQ(readFile(host("out.xls")), "old content");
  // Only out.xls may remain in the folder, so a failed save must leave no temporary file behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root_)) {
    ++files;
    (void)entry;
  }
  EXPECT_EQ(files, 1);
  // The format stays Xlsx, the new workbook's format, because the failed SaveAs changed nothing.
  EXPECT_EQ(sheetapp::detail::Access::model(book).format(),
            spreadsheet::FileFormat::Xlsx);  // unchanged by the failure

  EXPECT_EQ(errorNumberOf([&] { book.SaveAs("D:\\无此文件夹\\out.xlsx"); }), 76);
  // The "~$" lock file marks held.xlsx as in use, so SaveAs gives 70 and leaves its content.
  writeFile(host("~$held.xlsx"), "");
  writeFile(host("held.xlsx"), "held");
  EXPECT_EQ(errorNumberOf([&] { book.SaveAs("D:\\held.xlsx"); }), 70);
  EXPECT_EQ(readFile(host("held.xlsx")), "held");
  // A FileFormat value that is not one of the known ones is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { book.SaveAs("D:\\x.xls", static_cast<XlFileFormat>(99)); }), 1004);
}

// As the application does: closing with SaveChanges right after SaveAs writes nothing again;
// any use of the workbook in between (even through a page set-up taken before) saves it.
TEST_F(WorkbookFilesTest, ClosingWithSaveChangesSavesOnlyWhatMayHaveChanged) {
  auto& unchanged = app().Workbooks().Add();
  unchanged.Sheets(1).Cells(1, 1).Value(1);
  unchanged.SaveAs("D:\\a.xls", XlFileFormat::xlExcel8);
  // The saved file is overwritten behind the workbook's back, so any second write by Close(true)
  // would show.
  writeFile(host("a.xls"), "stands in for the saved file");
  unchanged.Close(true);
  EXPECT_EQ(readFile(host("a.xls")), "stands in for the saved file");

  auto& changed = app().Workbooks().Add();
  // The page set-up handle is taken before SaveAs; using it afterwards counts as a change to the
  // workbook.
  auto setup = changed.Sheets(1).PageSetup();
  changed.SaveAs("D:\\b.xls", XlFileFormat::xlExcel8);
  writeFile(host("b.xls"), "stands in for the saved file");
  setup.Orientation(XlPageOrientation::xlLandscape);
  changed.Close(true);
  EXPECT_NE(readFile(host("b.xls")), "stands in for the saved file");
  // The handle outlives its workbook, and using it after the close is refused with 1004.
  EXPECT_EQ(errorNumberOf([&] { setup.Orientation(XlPageOrientation::xlPortrait); }),
            1004);  // closed
}

// A width set through the object API comes back from either format as the application shows
// it, snapped to whole pixels: the same from .xls as from .xlsx, under one character too.
TEST_F(WorkbookFilesTest, ColumnWidthsComeBackTheSameFromBothFormats) {
  struct Case {
    const char* column;
    double set, shown;
  };
  const Case cases[] = {
      {"A", 0.5, 0.5}, {"B", 13.5, 13.57}, {"C", 12.3, 12.29}, {"D", 8.43, 8.43}, {"E", 100, 100}};
  auto& book = app().Workbooks().Add();
  for (const Case& c : cases) book.Sheets(1).Columns(c.column).ColumnWidth(c.set);
  book.SaveAs("D:\\widths.xlsx", XlFileFormat::xlOpenXMLWorkbook);
  book.SaveAs("D:\\widths.xls", XlFileFormat::xlExcel8);
  book.Close(false);
  for (const char* name : {"D:\\widths.xls", "D:\\widths.xlsx"}) {
    auto& reopened = app().Workbooks().Open(name);
    for (const Case& c : cases) {
      EXPECT_DOUBLE_EQ(reopened.Sheets(1).Columns(c.column).ColumnWidth(), c.shown)
          << name << " " << c.column;
    }
    reopened.Close(false);
  }
}

// Needs the .xls and .xlsx writers and readers.
TEST_F(WorkbookFilesTest, SaveAsConvertsOrKeepsTheFormatAndDumpListsCells) {
  auto& book = app().Workbooks().Add();
  auto sheet = book.Sheets(1);
  sheet.Name("汇总");
  sheet.Range("A1").Value("'00123");
  sheet.Range("B1").Value(2.5);
  sheet.Range("C1").Value(true);
  sheet.Range("A2").Value("多行\n文本");
  sheet.Range("B2").Value(CellValue::error(spreadsheet::ErrorCode::NA));
  book.SaveAs("D:\\结果.xls", XlFileFormat::xlExcel8);
  EXPECT_EQ(book.FullName(), "D:\\结果.xls");
  book.Close(false);

  auto& reopened = app().Workbooks().Open("D:\\结果.xls");
  EXPECT_EQ(sheetapp::detail::Access::model(reopened).format(), spreadsheet::FileFormat::Xls);
  EXPECT_EQ(reopened.Sheets("汇总").Range("A1").Value(), CellValue::text("00123"));
  // Without a FileFormat, SaveAs keeps the workbook's current format (.xls here), whatever
  // extension the name has.
  reopened.SaveAs("D:\\again.bin");  // no FileFormat: stays .xls whatever the name
  EXPECT_EQ(spreadsheet::sniffContent(bytesOf(readFile(host("again.bin")))), ContentKind::Xls);
  reopened.SaveAs("D:\\again.xlsx", XlFileFormat::xlOpenXMLWorkbook);
  EXPECT_EQ(spreadsheet::sniffContent(bytesOf(readFile(host("again.xlsx")))), ContentKind::Xlsx);
  reopened.Close(false);

  std::ostringstream dump;
  dumpWorkbook(host("again.xlsx"), dump);
  // The dump writes one line per cell: the sheet, the address, a one-letter kind and the text
  // form, with the newline inside the text escaped as \n.
  EXPECT_EQ(dump.str(),
            "汇总\tA1\ts\t00123\n"
            "汇总\tB1\tn\t2.5\n"
            "汇总\tC1\tb\tTrue\n"
            "汇总\tA2\ts\t多行\\n文本\n"
            "汇总\tB2\te\t#N/A\n");

  convertWorkbook(host("again.xlsx"), host("converted.xls"));
  std::ostringstream converted;
  dumpWorkbook(host("converted.xls"), converted);
  // Converting .xlsx to .xls keeps every cell, so both files dump the same lines.
  EXPECT_EQ(converted.str(), dump.str());
  // A .csv target is refused with 1004, and a missing source gives 53, as a failed Open does.
  EXPECT_EQ(errorNumberOf([&] { convertWorkbook(host("again.xlsx"), host("x.csv")); }), 1004);
  EXPECT_EQ(errorNumberOf([&] { convertWorkbook(host("none.xls"), host("x.xls")); }), 53);
}

}  // namespace
}  // namespace sheetapp
