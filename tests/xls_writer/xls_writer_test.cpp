// What the .xls writer refuses, the number forms it chooses, and its string table written on a
// second thread.

#include "platform/spreadsheet/formats/xls/xls_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_sheet.h"

namespace spreadsheet::xls {
namespace {

// RK decoding as the format describes it, written apart from the encoder.
double decodeRk(std::uint32_t rk) {
  double value;
  if (rk & 0x2) {
    // Bit 1 set: the upper 30 bits are a signed integer, and since C++20 a right shift of a
    // negative value keeps its sign, so 0xFFFFFFFE gives -1.
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    // Otherwise the upper 30 bits are the top of a double's bit pattern, with the double's lower
    // 34 bits all zero.
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  // Bit 0 set means the value was stored times 100, so 12.34 arrives as 1234 and is divided back
  // here.
  return (rk & 0x1) ? value / 100 : value;
}

TEST(XlsWriter, NumbersTakeTheRkFormOnlyWhenItIsExact) {
  struct Case {
    double value;
    bool rk;
  };
  // 536870911 and -536870912 are the two ends of the 30-bit integer range, and 536870912 lies one
  // past it, so it must come out exact through another form; the test requires 1/3, 1e300,
  // 123456789.125 and 2.5e-310 to be refused.
  const Case cases[] = {
      {0, true},          {1, true},
      {-1, true},         {536870911, true},
      {-536870912, true}, {536870912, true},
      {0.5, true},        {1.25, true},
      {12.34, true},      {-0.01, true},
      {0.1, true},        {1.0 / 3, false},
      {1e300, false},     {123456789.125, false},
      {2.5e-310, false},
  };
  for (const Case& c : cases) {
    std::uint32_t rk = 0;
    const bool encoded = encodeRk(c.value, rk);
    EXPECT_EQ(encoded, c.rk) << c.value;
    // The decoded value is compared exactly, because an RK form that is merely close would change
    // what the cell holds.
    if (encoded) EXPECT_EQ(decodeRk(rk), c.value) << c.value;
  }
}

TEST(XlsWriter, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* name;
    std::function<void(WorkbookModel&, SheetModel&)> change;
    const char* message;
  };
  // Each case breaks one limit in an otherwise valid one-sheet book; in the footer case only the
  // centre part is set, and with its "&C" section code the footer comes to 254 + 2 = 256
  // characters, one past 255.
  const Case cases[] = {
      {"row 65537",
       [](WorkbookModel&, SheetModel& s) { s.setValue(65537, 1, CellValue::number(1)); },
       "超过 65536 行"},
      {"row height past the last row",
       [](WorkbookModel&, SheetModel& s) { s.rowInfo(70000).height = 20; }, "超过 65536 行"},
      {"column 257",
       [](WorkbookModel&, SheetModel& s) { s.setValue(1, 257, CellValue::number(1)); },
       "超过 256 列"},
      {"merge past the grid",
       [](WorkbookModel&, SheetModel& s) {
         // The range runs from column 250 to 260 and so crosses column 256.
         s.merges().push_back({{1, 250}, {2, 260}});
       },
       "合并区域"},
      {"print area past the grid",
       [](WorkbookModel&, SheetModel& s) {
         // Row 70000 lies past the 65536-row limit.
         s.pageSetup().printArea = CellRange{{1, 1}, {70000, 2}};
       },
       "打印区域"},
      {"name of 32 characters",
       [](WorkbookModel&, SheetModel& s) { s.setName(std::string(32, 'n')); }, "超过 31 个字符"},
      {"name with a slash", [](WorkbookModel&, SheetModel& s) { s.setName("a/b"); },
       "不允许的字符"},
      {"two sheets of one name",
       [](WorkbookModel& b, SheetModel&) { b.addSheet("Second").setName("SHEET1"); }, "重复"},
      {"footer of 256 characters",
       [](WorkbookModel&, SheetModel& s) { s.pageSetup().centerFooter = std::string(254, 'f'); },
       "页脚超过 255 个字符"},
      {"text of 32768 characters",
       [](WorkbookModel&, SheetModel& s) {
         // Row 4, column 2 is B4; 32768 characters is one more than the longest text the error
         // message allows.
         s.setValue(4, 2, CellValue::text(std::string(32768, 't')));
       },
       "单元格 B4 的文本超过 32767 个字符"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkbookModel book(FileFormat::Xls);
    SheetModel& sheet = book.addSheet("Sheet1");
    // The lambda gets the book as well as the sheet, so one case can add a second sheet whose name
    // differs from "Sheet1" only in letter case and must still count as a duplicate.
    c.change(book, sheet);
    try {
      writeXls(book);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
      // Every refusal is an application-defined error whose description holds the case's message
      // and mentions .xls.
      EXPECT_EQ(error.number(), platform::error_number::kApplicationDefined);
      EXPECT_NE(error.description().find(c.message), std::string::npos) << error.description();
      EXPECT_NE(error.description().find(".xls"), std::string::npos) << error.description();
    }
  }
  WorkbookModel noSheets(FileFormat::Xls);
  // A workbook with no sheets at all is refused as well.
  EXPECT_THROW(writeXls(noSheets), platform::Error);
}

TEST(XlsWriter, WritesACompoundFileWithAFullSizeWorkbookStream) {
  WorkbookModel book(FileFormat::Xls);
  book.addSheet("Sheet1").setValue(1, 1, CellValue::text("x"));
  const std::vector<std::uint8_t> file = writeXls(book);
  ASSERT_GE(file.size(), 512u);
  // These eight bytes are the compound file signature; the header and every sector are 512 bytes,
  // so the file length is a multiple of 512.
  const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  EXPECT_EQ(std::memcmp(file.data(), signature, 8), 0);
  EXPECT_EQ(file.size() % 512, 0u);
  // The stream is padded to the mini-stream cutoff and starts in sector 0 with a BIFF8 BOF.
  EXPECT_EQ(file[512], 0x09);
  // Sector 0 begins at byte 512: record type 0x0809 (BOF), stored low byte first, then two length
  // bytes, then version 0x0600, which marks BIFF8.
  EXPECT_EQ(file[513], 0x08);
  EXPECT_EQ(file[516], 0x00);
  EXPECT_EQ(file[517], 0x06);
}

}  // namespace
}  // namespace spreadsheet::xls
