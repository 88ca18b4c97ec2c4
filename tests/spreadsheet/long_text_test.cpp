// Long shared strings read back whole through both readers: texts past the size of a text
// pool (16 KiB, growing) once wrote past the pool's end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"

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
  const auto path = std::filesystem::temp_directory_path() /
                    ("long_text_" + std::to_string(::getpid()) + ".xlsx");
  xlsx::writeXlsx(book, path);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(path);
  return bytes;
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

}  // namespace
}  // namespace spreadsheet
