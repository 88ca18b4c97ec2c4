// Long shared strings read back whole through both readers: texts past the size of a text
// pool (16 KiB, growing) once wrote past the pool's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "platform/spreadsheet/model/utf8.h"
#include "tests/support/temporary_folder.h"

namespace spreadsheet {
namespace {

std::vector<std::string> longTexts() {
  std::string chinese;
  for (int i = 0; i < 30'000; ++i) chinese += "货";  // 90,000 bytes of UTF-8
  return {std::string(17'000, 'a'), chinese, std::string(32'000, 'z'), "短文本"};
}

WorkbookModel bookOf(const std::vector<std::string>& texts, FileFormat format) {
  WorkbookModel book(format);
  SheetModel& sheet = book.addSheet("长文本");
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    sheet.setValue(i + 1, 1, CellValue::text(texts[i]));
  }
  return book;
}

std::vector<std::uint8_t> xlsxBytesOf(const WorkbookModel& book) {
  const stw_testing::TemporaryFolder folder("stw-long-text-");
  const auto path = folder.path() / "long_text.xlsx";
  xlsx::writeXlsx(book, path);
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(LongSharedStrings, ReadBackWholeFromXlsAndXlsx) {
  const std::vector<std::string> texts = longTexts();
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } files[] = {
      {"长文本.xls", xls::writeXls(bookOf(texts, FileFormat::Xls))},
      {"长文本.xlsx", xlsxBytesOf(bookOf(texts, FileFormat::Xlsx))},
  };
  for (const auto& file : files) {
    const WorkbookModel read = readWorkbookBytes(file.bytes, file.name);
    ASSERT_EQ(read.sheetCount(), 1) << file.name;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
      EXPECT_EQ(read.sheet(0).value(i + 1, 1).asText(), texts[i]) << file.name << ", row " << i;
    }
  }
}

using OverlongTextTest = sheetapp::testing::AppTest;

// An export may hold texts longer than a cell does (an HTML table has no limit): opening it
// cuts them to 32,767 characters, as the application does, and says which cells it cut.
TEST_F(OverlongTextTest, OpeningCutsTextsPastTheCellLimitAndNamesEachCell) {
  const std::string emoji = "\U0001F600";  // two UTF-16 units
  std::string chinese;
  for (int i = 0; i < 20'000; ++i) chinese += "货";  // 60,000 bytes, 20,000 characters
  const struct {
    std::string text;
    std::size_t unitsKept;  // 0: kept as it is
  } cases[] = {
      {std::string(40'000, 'a'), 32'767},
      {std::string(32'766, 'a') + emoji + "bbb", 32'766},  // the pair is not split
      {std::string(32'767, 'a'), 0},
      {chinese, 0},
  };
  std::ofstream html(host("长备注.xls"));
  html << "<html><body><table>";
  for (const auto& c : cases) html << "<tr><td>" << c.text << "</td></tr>";
  html << "</table></body></html>";
  html.close();

  std::vector<std::string> notices;
  app().setNoticeHandler([&](const std::string& notice) { notices.push_back(notice); });
  auto& book = app().Workbooks().Open("D:\\长备注.xls");

  std::vector<std::string> expected;
  for (int row = 1; row <= 4; ++row) {
    const auto& c = cases[row - 1];
    const std::string read = std::string(book.Sheets(1).Cells(row, 1).Value().asText());
    if (c.unitsKept == 0) {
      EXPECT_EQ(read, c.text) << "row " << row;
    } else {
      EXPECT_EQ(utf8ToUtf16(read), utf8ToUtf16(c.text).substr(0, c.unitsKept)) << "row " << row;
      expected.push_back("单元格 A" + std::to_string(row));
    }
  }
  ASSERT_EQ(notices.size(), expected.size());
  for (std::size_t i = 0; i < notices.size(); ++i) {
    EXPECT_NE(notices[i].find("D:\\长备注.xls"), std::string::npos) << notices[i];
    EXPECT_TRUE(notices[i].ends_with(expected[i])) << notices[i];
  }
}

}  // namespace
}  // namespace spreadsheet
