// Damaged and hostile .xlsx files end in a clear error that names the file, never a crash.

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <optional>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "shelf_workbook.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `bytes` with one part replaced, or removed when `content` is nullopt.
Bytes withPart(const Bytes& bytes, const std::string& name, std::optional<std::string> content) {
  xlsx_test::ScratchDir dir;
  xlsx_test::writeBytes(dir / "in.xlsx", bytes);
  int error = 0;
  zip_t* archive = zip_open((dir / "in.xlsx").c_str(), 0, &error);
  EXPECT_NE(archive, nullptr);
  const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
  EXPECT_GE(index, 0) << name;
  if (content) {
    static std::string keep;
    keep = *content;
    zip_source_t* source = zip_source_buffer(archive, keep.data(), keep.size(), 0);
    zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0);
  } else {
    zip_delete(archive, static_cast<zip_uint64_t>(index));
  }
  EXPECT_EQ(zip_close(archive), 0);
  return xlsx_test::readBytes(dir / "in.xlsx");
}

std::string sheetXml(const std::string& data) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         data + "</sheetData></worksheet>";
}

TEST(XlsxDamaged, EachDamageGivesAClearErrorNamingTheFile) {
  xlsx_test::ScratchDir dir;
  writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "good.xlsx");
  const Bytes good = xlsx_test::readBytes(dir / "good.xlsx");
  Bytes flipped = good;
  // Inside the compressed data of a sheet, just after its name in the part's local header.
  const std::string part = "xl/worksheets/sheet2.xml";
  const auto at = std::search(good.begin(), good.end(), part.begin(), part.end()) - good.begin();
  for (std::size_t i = at + part.size() + 8; i < at + part.size() + 40; ++i) flipped[i] ^= 0x5A;

  const struct Case {
    const char* what;
    Bytes bytes;
    const char* cause;
  } cases[] = {
      {"not a zip", Bytes{'<', 'h', 't', 'm', 'l', '>'}, "不是有效的 Excel 文件"},
      {"empty file", Bytes{}, "不是有效的 Excel 文件"},
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), "不是有效的 Excel 文件"},
      {"corrupted data", flipped, "无法解压"},
      {"no workbook part", withPart(good, "xl/workbook.xml", std::nullopt), "缺少 workbook.xml"},
      {"no sheet part", withPart(good, "xl/worksheets/sheet2.xml", std::nullopt), "缺少工作表"},
      {"bad sheet XML", withPart(good, "xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"),
       "XML 格式错误"},
      {"bad styles XML", withPart(good, "xl/styles.xml", "<styleSheet><fonts>"), "XML 格式错误"},
      {"shared string out of range",
       withPart(good, "xl/worksheets/sheet1.xml",
                sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999</v></c></row>")),
       "共享字符串索引无效"},
      {"column beyond XFD",
       withPart(good, "xl/worksheets/sheet1.xml",
                sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")),
       "单元格地址无效"},
      {"row beyond the grid",
       withPart(good, "xl/worksheets/sheet1.xml", sheetXml("<row r=\"1048577\"></row>")),
       "行号超出范围"},
      {"number that is not one",
       withPart(good, "xl/worksheets/sheet1.xml",
                sheetXml("<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>")),
       "数值无效"},
      {"bad merge",
       withPart(good, "xl/worksheets/sheet1.xml",
                "<worksheet><mergeCells><mergeCell ref=\"C3:A1\"/></mergeCells></worksheet>"),
       "合并区域无效"},
      {"zip bomb", xlsx_test::readBytes(STW_TEST_DATA "/zip_bomb.xlsx"), "文件内容过大"},
  };
  for (const Case& c : cases) {
    try {
      readXlsx(c.bytes, "盘点报表.xlsx");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::error_number::kApplicationDefined) << c.what;
      EXPECT_TRUE(e.description().starts_with("无法打开文件 盘点报表.xlsx：")) << e.description();
      EXPECT_NE(e.description().find(c.cause), std::string::npos)
          << c.what << ": " << e.description();
    }
  }
}

// Every cut of a small file fails cleanly or reads; none crashes (run under the sanitizers).
TEST(XlsxDamaged, EveryTruncationAndByteFlipIsHandled) {
  xlsx_test::ScratchDir dir;
  writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "good.xlsx");
  const Bytes good = xlsx_test::readBytes(dir / "good.xlsx");
  int errors = 0;
  for (std::size_t cut = 0; cut < good.size(); cut += 97) {
    try {
      readXlsx(Bytes(good.begin(), good.begin() + cut), "x.xlsx");
    } catch (const platform::Error&) {
      ++errors;
    }
  }
  EXPECT_GT(errors, 0);
  for (std::size_t at = 0; at < good.size(); at += 61) {
    Bytes spoiled = good;
    spoiled[at] ^= 0xFF;
    try {
      readXlsx(spoiled, "x.xlsx");
    } catch (const platform::Error&) {
    }
  }
}

}  // namespace
}  // namespace spreadsheet::xlsx
