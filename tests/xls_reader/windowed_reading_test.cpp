// A workbook read as a file is, through a window of its workbook stream, reads as it does
// from memory: the window moves on as records are reached, and a record with CONTINUE
// records, or a string table of many, passes through it part by part. The same whether the
// string table is decoded at once or on a helper thread while the sheets are read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixture_files.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/biff_stream_window.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "read_outcome.h"
#include "workbook_stream_probe.h"

namespace spreadsheet {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using xls_reader_test::fixtureBytes;
using xls_reader_test::inMemoryOutcome;
using xls_reader_test::shortened;
using xls_reader_test::windowedOutcome;
using xls_reader_test::WorkbookStreamProbe;

using Bytes = std::vector<std::uint8_t>;

// Windows smaller than a record header, than a record, about a record, and larger than the
// whole stream.
constexpr std::size_t kWindows[] = {1, 100, 8228, 1 << 20};
// The string table decoded on a helper thread while the sheets are read, and at once.
constexpr std::uint32_t kHelperFrom[] = {1, UINT32_MAX};

void expectSameThroughEveryWindow(const Bytes& bytes, const std::string& name) {
  const std::string expected = inMemoryOutcome(bytes, name);
  ASSERT_THAT(expected, StartsWith("read: "));
  for (std::size_t window : kWindows) {
    for (std::uint32_t helperFrom : kHelperFrom) {
      const std::string got = windowedOutcome(bytes, name, window, helperFrom);
      EXPECT_TRUE(got == expected) << name << ", window " << window << ", helper from "
                                   << helperFrom << ": " << shortened(got);
    }
  }
}

TEST(XlsWindowedReading, FilesOfIndependentWritersReadAsFromMemory) {
  for (const char* name :
       {"xlwt_styles.xls", "lo_biff8.xls", "gnumeric_biff5.xls", "handmade_biff5_gbk.xls",
        "handmade_difat.xls", "handmade_lenient_biff8.xls"}) {
    expectSameThroughEveryWindow(fixtureBytes(name), name);
  }
}

// A window that moves on while a record is read, only to look for CONTINUE records after it,
// keeps the record's own bytes: texts of LABEL and STRING records (a formula's text result)
// read the same through windows ending anywhere around them.
TEST(XlsWindowedReading, TextsOfTheirOwnRecordsSurviveAMovingWindow) {
  for (const char* name : {"xlwt_styles.xls", "lo_biff8.xls", "handmade_lenient_biff8.xls"}) {
    const Bytes bytes = fixtureBytes(name);
    const std::string expected = inMemoryOutcome(bytes, name);
    for (std::size_t window = 1; window <= 300; ++window) {
      const std::string got = windowedOutcome(bytes, name, window);
      ASSERT_TRUE(got == expected) << name << ", window " << window << ": " << shortened(got);
    }
  }
}

// Thousands of distinct texts make a string table of many CONTINUE records, and a text
// longer than a record runs on across them.
WorkbookModel largeWorkbook() {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("商品");
  for (int row = 1; row <= 12000; ++row) {
    sheet.store(row, 1, CellValue::text("商品名称" + std::to_string(row)), 0);
    sheet.store(row, 2, CellValue::number(row * 0.25), 0);
  }
  std::string longText;
  while (longText.size() < 40000) longText += "盘点差异说明";
  sheet.store(12001, 1, CellValue::text(longText), 0);
  return book;
}

TEST(XlsWindowedReading, ALargeStringTableReadsAsFromMemory) {
  expectSameThroughEveryWindow(xls::writeXls(largeWorkbook()), "大表.xls");
}

// A large string table is decoded on a helper thread while the sheets are read; when it is
// damaged, its failure still wins over damage after it, as when the file is read in order.
TEST(XlsSharedStringsHelper, TheTablesOwnDamageWinsOverLaterDamage) {
  const Bytes original = xls::writeXls(largeWorkbook());
  const auto damaged = [&](bool sheetToo) {
    Bytes bytes = original;
    WorkbookStreamProbe probe(bytes);
    const std::size_t count = probe.record(0x00FC) + 8;  // SST: the count of distinct texts
    probe.putStream32(count, (probe.stream16(count) | probe.stream16(count + 2) << 16) + 1);
    if (sheetToo) probe.putStream16(probe.record(0x00FD) + 6, 300);  // LABELSST: a column
    return bytes;
  };
  for (bool sheetToo : {false, true}) {
    const Bytes bytes = damaged(sheetToo);
    const std::string expected = inMemoryOutcome(bytes, "大表.xls");
    EXPECT_THAT(expected, HasSubstr("共享字符串表的字符串少于计数")) << sheetToo;
    for (std::uint32_t helperFrom : kHelperFrom) {
      EXPECT_EQ(windowedOutcome(bytes, "大表.xls", 8228, helperFrom), expected) << helperFrom;
    }
  }
}

// While a helper thread decodes a large string table, the sheets are read before the
// globals after the table. Where those records would have made a difference (a WINDOW1
// choosing the second sheet) or are damaged, also together with damage in a sheet, the
// outcome is still that of reading in order.
TEST(XlsSharedStringsHelper, TheGlobalsAfterTheTableComeOutAsReadInOrder) {
  WorkbookModel book = largeWorkbook();
  book.addSheet("小").store(1, 1, CellValue::text("小"), 0);
  const Bytes original = xls::writeXls(book);
  // The EXTSST record after the table becomes another record.
  const auto changed = [&](std::uint16_t type, std::uint16_t length, bool sheetDamaged) {
    Bytes bytes = original;
    WorkbookStreamProbe probe(bytes);
    const std::size_t extSst = probe.record(0x00FF);
    probe.putStream16(extSst, type);
    probe.putStream16(extSst + 2, length);
    if (type == 0x003D) probe.putStream16(extSst + 4 + 10, 1);  // WINDOW1: the active sheet
    if (sheetDamaged) probe.putStream16(probe.record(0x00FD) + 6, 300);  // LABELSST: a column
    return bytes;
  };
  const struct {
    std::uint16_t type, length;
    bool sheetDamaged;
    const char* outcome;
  } cases[] = {
      {0x003D, 18, false, "read: "},                                                    // WINDOW1
      {0x0031, 10, false, "error: 无法打开文件 大表.xls：文件已损坏（记录长度不足）"},  // FONT
      {0x0031, 10, true, "error: 无法打开文件 大表.xls：文件已损坏（记录长度不足）"},
  };
  for (const auto& c : cases) {
    const Bytes bytes = changed(c.type, c.length, c.sheetDamaged);
    const std::string expected = inMemoryOutcome(bytes, "大表.xls");
    EXPECT_THAT(expected, StartsWith(c.outcome)) << c.type << " " << c.sheetDamaged;
    EXPECT_NE(expected, inMemoryOutcome(original, "大表.xls"));
    for (std::uint32_t helperFrom : kHelperFrom) {
      EXPECT_TRUE(windowedOutcome(bytes, "大表.xls", 8228, helperFrom) == expected)
          << c.type << " " << c.sheetDamaged << ", helper from " << helperFrom;
    }
  }
}

// A file larger than the window is opened through it, and reads as its bytes do.
TEST(XlsWindowedReading, ALargeFileOpensAsItsBytesRead) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("stw-windowed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "大表.xls";
  saveWorkbookFile(largeWorkbook(), FileFormat::Xls, path, "D:\\大表.xls");
  const Bytes bytes = xls_reader_test::fileBytes(path);
  ASSERT_GT(bytes.size(), xls::kReadWindowBytes);
  const std::string opened =
      xls_reader_test::readOutcome([&] { return openWorkbookFile(path, "D:\\大表.xls"); });
  EXPECT_TRUE(opened == inMemoryOutcome(bytes, "D:\\大表.xls")) << shortened(opened);
  std::filesystem::remove_all(folder);
}

// A stream whose sectors do not follow one another in the file is read run by run.
TEST(XlsWindowedReading, SectorsOutOfOrderReadAsInOrder) {
  const Bytes original = fixtureBytes("xlwt_styles.xls");
  Bytes bytes = original;
  WorkbookStreamProbe probe(bytes);
  // The chain a -> b -> c -> d becomes a -> c -> b -> d, with b's and c's contents swapped.
  const std::uint32_t a = probe.streamStart(), b = probe.next(a), c = probe.next(b),
                      d = probe.next(c);
  const std::size_t bAt = WorkbookStreamProbe::sectorOffset(b);
  const std::size_t cAt = WorkbookStreamProbe::sectorOffset(c);
  std::swap_ranges(bytes.begin() + bAt, bytes.begin() + bAt + 512, bytes.begin() + cAt);
  probe.put32(probe.fatEntry(a), c);
  probe.put32(probe.fatEntry(c), b);
  probe.put32(probe.fatEntry(b), d);
  const std::string expected = inMemoryOutcome(original, "a.xls");
  EXPECT_TRUE(inMemoryOutcome(bytes, "a.xls") == expected);
  for (std::size_t window : kWindows) {
    EXPECT_TRUE(windowedOutcome(bytes, "a.xls", window) == expected) << "window " << window;
  }
}

// The window keeps what the records being read need and reads on from there; a file that
// has become shorter than it was when opened is damage, not a crash.
TEST(XlsStreamWindow, KeepsWhatIsStillNeededAndFindsAShortenedFile) {
  Bytes bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  const xls_reader_test::FileLikeInput file(bytes, 600);
  xls::reading::StreamWindow window(file, 256);
  window.bytes(200, 10, 200);  // the window now holds 200 to 456
  // Moving on past its end keeps the bytes from 250 on, and they move to its start.
  const std::uint8_t* further = window.bytes(300, 200, 250);
  const std::uint8_t* kept = further - 50;
  for (std::size_t i = 250; i < 500; ++i) ASSERT_EQ(kept[i - 250], bytes[i]) << i;
  // A range longer than the window makes it grow.
  const std::uint8_t* wide = window.bytes(100, 400, 100);
  for (std::size_t i = 100; i < 500; ++i) ASSERT_EQ(wide[i - 100], bytes[i]) << i;
  try {
    window.bytes(590, 20, 590);
    FAIL() << "read past what the file still holds";
  } catch (const xls::reading::ReadFailure& failure) {
    EXPECT_EQ(failure.detail, "文件在读取时变短");
  }
}

}  // namespace
}  // namespace spreadsheet
