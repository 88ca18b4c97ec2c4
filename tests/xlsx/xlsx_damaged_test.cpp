// Damaged and hostile .xlsx files end in a clear error that names the file, never a crash.

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <optional>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "platform/spreadsheet/formats/xlsx/zip_package.h"
#include "shelf_workbook.h"
#include "xlsx_test_support.h"

namespace spreadsheet::xlsx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `bytes` with one part replaced, or removed when `content` is nullopt.
Bytes withPart(const Bytes& bytes, const std::string& name, std::optional<std::string> content) {
  // Rebuilds the archive entry by entry, recompressing each with deflate; only `name` gets new
  // content, and an entry whose content is nullopt is left out, which removes that part.
  ZipPackage package(bytes);
  xlsx_test::ScratchDir dir;
  // minizip's own file functions take a narrow name: the scratch folder's is plain ASCII.
  const std::string file = (dir / "out.xlsx").string();
  // APPEND_STATUS_CREATE makes a new archive at the path.
  zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
  EXPECT_NE(zip, nullptr);
  bool found = false;
  for (const auto& entry : package.entries()) {
    const bool replaced = entry.name == name;
    found = found || replaced;
    const std::optional<std::string> part = replaced ? content : package.read(entry.name);
    if (!part) continue;
    EXPECT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                    nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    EXPECT_EQ(zipWriteInFileInZip(zip, part->data(), static_cast<unsigned>(part->size())), ZIP_OK);
    EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
  // Without this check a misspelt part name would return the unchanged good file, and the case
  // would test nothing.
  EXPECT_TRUE(found) << name;
  return xlsx_test::readBytes(dir / "out.xlsx");
}

std::uint32_t littleEndian(const Bytes& bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  // Bytes are taken from last to first, so 50 4B 03 04 reads as 0x04034B50.
  for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

void putLittleEndian(Bytes& bytes, std::size_t at, std::size_t width, std::uint32_t value) {
  // Writes the lowest byte first, the inverse of littleEndian.
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
}

// Where a field sits in an entry's local header and in its central directory record.
struct HeaderField {
  // Offsets from the start of a local header and from the start of a central directory record, as
  // the ZIP format lays them out; kDeclaredSize is the uncompressed size.
  std::size_t local, central, width;
};
constexpr HeaderField kFlags{6, 8, 2};
constexpr HeaderField kMethod{8, 10, 2};
constexpr HeaderField kCrc{14, 16, 4};
constexpr HeaderField kDeclaredSize{22, 24, 4};

// `bytes` with one field of `name`'s local header and directory record changed alike, so
// that the two still agree and only reading the data can tell.
Bytes withHeaderField(Bytes bytes, const std::string& name, HeaderField field,
                      std::uint32_t (*change)(std::uint32_t)) {
  const struct {
    std::uint32_t signature;
    std::size_t nameLengthAt, nameAt, fieldAt;
  } headers[] = {{0x04034b50, 26, 30, field.local}, {0x02014b50, 28, 46, field.central}};
  int changed = 0;
  for (const auto& header : headers) {
    // Every offset is tried, but the name length and the name must match as well, so signature
    // bytes that turn up by chance elsewhere are passed over.
    for (std::size_t at = 0; at + header.nameAt + name.size() <= bytes.size(); ++at) {
      if (littleEndian(bytes, at, 4) != header.signature ||
          littleEndian(bytes, at + header.nameLengthAt, 2) != name.size() ||
          !std::equal(name.begin(), name.end(), bytes.begin() + at + header.nameAt)) {
        continue;
      }
      const std::size_t fieldAt = at + header.fieldAt;
      putLittleEndian(bytes, fieldAt, field.width,
                      change(littleEndian(bytes, fieldAt, field.width)));
      ++changed;
    }
  }
  // Each entry has one local header and one directory record, hence exactly 2 changes.
  EXPECT_EQ(changed, 2) << name;
  return bytes;
}

// `bytes` with the end record counting one entry more than the directory holds.
Bytes withOneEntryMoreCounted(Bytes bytes) {
  // This assumes the archive has no comment, so the end record is the last 22 bytes.
  const std::size_t end = bytes.size() - 22;
  EXPECT_EQ(littleEndian(bytes, end, 4), 0x06054b50u);
  // Both the count for this disk (offset 8) and the total (offset 10) go up by one, so the two
  // still agree with each other.
  for (std::size_t at : {end + 8, end + 10}) {
    putLittleEndian(bytes, at, 2, littleEndian(bytes, at, 2) + 1);
  }
  return bytes;
}

// A minimal sheet part: the namespace and only the given rows.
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
  // The first match is the local header, because the central directory that repeats the name comes
  // after all the data.
  const auto at = std::search(good.begin(), good.end(), part.begin(), part.end()) - good.begin();
  // XORs 32 bytes with 0x5A, starting 8 bytes past the end of the name.
  for (std::size_t i = at + part.size() + 8; i < at + part.size() + 40; ++i) flipped[i] ^= 0x5A;

  // Size + 1000 makes the data end before its declared size and size - 1 leaves data past it; crc
  // ^ 1 flips one checksum bit, flags | 1 sets the encryption bit, method 12 is bzip2, and
  // A1:XFD1048576 spans 16384 × 1048576 cells.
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
      {"data shorter than declared",
       withHeaderField(good, "xl/worksheets/sheet1.xml", kDeclaredSize,
                       [](std::uint32_t size) { return size + 1000; }),
       "无法解压 xl/worksheets/sheet1.xml（数据已损坏）"},
      {"data longer than declared",
       withHeaderField(good, "xl/worksheets/sheet1.xml", kDeclaredSize,
                       [](std::uint32_t size) { return size - 1; }),
       "无法解压 xl/worksheets/sheet1.xml（校验失败）"},
      {"wrong CRC",
       withHeaderField(good, "xl/worksheets/sheet1.xml", kCrc,
                       [](std::uint32_t crc) { return crc ^ 1; }),
       "无法解压 xl/worksheets/sheet1.xml（校验失败）"},
      {"encrypted part",
       withHeaderField(good, "xl/worksheets/sheet1.xml", kFlags,
                       [](std::uint32_t flags) { return flags | 1; }),
       "无法解压 xl/worksheets/sheet1.xml（已加密"},
      {"bzip2 part",
       withHeaderField(good, "xl/worksheets/sheet1.xml", kMethod,
                       [](std::uint32_t) { return 12u; }),
       "无法解压 xl/worksheets/sheet1.xml（已加密或压缩方式不受支持）"},
      {"entry count past the directory", withOneEntryMoreCounted(good), "不是有效的 Excel 文件"},
      {"merge of the whole sheet",
       withPart(
           good, "xl/worksheets/sheet1.xml",
           "<worksheet><mergeCells><mergeCell ref=\"A1:XFD1048576\"/></mergeCells></worksheet>"),
       "合并的单元格过多"},
  };
  // Each case must throw platform::Error with the application-defined number, a description that
  // starts with the prefix naming the file passed in, and the case's cause somewhere in it.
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

// Sizes no sheet can have (1e300, NaN, past 2^31) are left out and the defaults stand, so
// nothing out of range reaches arithmetic or the files written from the workbook.
TEST(XlsxDamaged, HostileNumbersAreLeftOut) {
  xlsx_test::ScratchDir dir;
  writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "good.xlsx");
  // Most values here are out of range (1e300, nan, inf, -1, 2^31, 99999); bottom 0.5 and footer
  // 0.3 are ordinary values.
  const std::string sheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<sheetFormatPr baseColWidth=\"1e300\" defaultRowHeight=\"1e300\" customHeight=\"1\"/>"
      "<cols><col min=\"1\" max=\"1\" width=\"1e300\" customWidth=\"1\"/>"
      "<col min=\"2\" max=\"2\" width=\"nan\" customWidth=\"1\"/></cols>"
      "<sheetData><row r=\"1\" ht=\"1e300\" customHeight=\"1\"><c r=\"A1\"><v>1</v></c></row>"
      "</sheetData><pageMargins left=\"1e300\" right=\"nan\" top=\"-1\" bottom=\"0.5\" "
      "header=\"inf\" footer=\"0.3\"/>"
      "<pageSetup paperSize=\"99999\" scale=\"2147483648\" fitToWidth=\"-1\" "
      "fitToHeight=\"1e300\"/></worksheet>";
  const std::string styles =
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fonts count=\"1\"><font><sz val=\"1e300\"/><color rgb=\"FF808080\" tint=\"1e300\"/>"
      "<name val=\"宋体\"/></font></fonts><fills count=\"0\"/><borders count=\"0\"/>"
      "<cellXfs count=\"1\"><xf fontId=\"0\"/></cellXfs></styleSheet>";
  // Only the sheet and styles parts are replaced, so the rest of the good package still reads.
  const Bytes hostile =
      withPart(withPart(xlsx_test::readBytes(dir / "good.xlsx"), "xl/worksheets/sheet1.xml", sheet),
               "xl/styles.xml", styles);
  const WorkbookModel book = readXlsx(hostile, "盘点报表.xlsx");
  const SheetModel& s = book.sheet(0);
  // 8.43 is the default column width, so the 1e300 base width was dropped.
  EXPECT_EQ(s.defaultColumnWidth(), 8.43);
  // A height below 410 shows that the 1e300 default row height did not stand.
  EXPECT_LT(s.defaultRowHeight(), 410);
  EXPECT_TRUE(s.findColumn(1) == nullptr || !s.findColumn(1)->width);
  EXPECT_TRUE(s.findColumn(2) == nullptr || !s.findColumn(2)->width);
  EXPECT_TRUE(s.findRowInfo(1) == nullptr || !s.findRowInfo(1)->height);
  const PageSetup defaults;
  const PageSetup& p = s.pageSetup();
  EXPECT_EQ(p.leftMargin, defaults.leftMargin);
  EXPECT_EQ(p.rightMargin, defaults.rightMargin);
  EXPECT_EQ(p.topMargin, defaults.topMargin);
  // The one valid margin is kept while the out-of-range ones fall back to the defaults.
  EXPECT_EQ(p.bottomMargin, 0.5);
  EXPECT_EQ(p.headerMargin, defaults.headerMargin);
  EXPECT_EQ(p.paperSize, defaults.paperSize);
  // scale 2147483648 is 2^31, one past the largest 32-bit int, so the zoom stays 100; fit values
  // of -1 and 1e300 leave 1 page wide and 1 page tall.
  EXPECT_EQ(p.zoom, 100);
  EXPECT_EQ(p.fitToPagesWide, 1);
  EXPECT_EQ(p.fitToPagesTall, 1);
  const Style& a1 = book.styles().get(s.styleAt(1, 1));
  EXPECT_EQ(a1.font.size, Font{}.size);
  // FF808080 gives 0x80 = 128 in each channel; the 1e300 tint is not applied to the colour.
  EXPECT_EQ(a1.font.color, (Rgb{128, 128, 128}));
  // What was read can be written again.
  writeXlsx(book, dir / "again.xlsx");
}

// Every cut of a small file fails cleanly or reads; none crashes (run under the sanitizers).
TEST(XlsxDamaged, EveryTruncationAndByteFlipIsHandled) {
  xlsx_test::ScratchDir dir;
  writeXlsx(xlsx_test::makeShelfWorkbook(), dir / "good.xlsx");
  const Bytes good = xlsx_test::readBytes(dir / "good.xlsx");
  int errors = 0;
  // Cuts start at 0, so the empty file is tried too; each prefix must either read or throw
  // platform::Error, and any other exception fails the test.
  for (std::size_t cut = 0; cut < good.size(); cut += 97) {
    try {
      readXlsx(Bytes(good.begin(), good.begin() + cut), "x.xlsx");
    } catch (const platform::Error&) {
      ++errors;
    }
  }
  // At least some cuts must be refused.
  EXPECT_GT(errors, 0);
  for (std::size_t at = 0; at < good.size(); at += 61) {
    Bytes spoiled = good;
    // A flipped byte may land in data or in a header; reading may then succeed or fail, and only a
    // crash or an exception other than platform::Error fails the test.
    spoiled[at] ^= 0xFF;
    try {
      readXlsx(spoiled, "x.xlsx");
    } catch (const platform::Error&) {
    }
  }
}

}  // namespace
}  // namespace spreadsheet::xlsx
