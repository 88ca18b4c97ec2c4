// A workbook read as a file is, through a window of its workbook stream, reads as it does
// from memory: the window moves on as records are reached, and a record with CONTINUE
// records, or a string table of many, passes through it part by part.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture_files.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/biff_stream_window.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "read_outcome.h"
#include "tests/support/temporary_folder.h"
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

void expectSameThroughEveryWindow(const Bytes& bytes, const std::string& name) {
  const std::string expected = inMemoryOutcome(bytes, name);
  ASSERT_THAT(expected, StartsWith("read: "));
  for (std::size_t window : kWindows) {
    const std::string got = windowedOutcome(bytes, name, window);
    EXPECT_TRUE(got == expected) << name << ", window " << window << ": " << shortened(got);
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

// A file larger than the window is opened through it, and reads as its bytes do.
TEST(XlsWindowedReading, ALargeFileOpensAsItsBytesRead) {
  const stw_testing::TemporaryFolder folder("stw-windowed-");
  const std::filesystem::path path = folder.path() / "大表.xls";
  saveWorkbookFile(largeWorkbook(), FileFormat::Xls, path, "D:\\大表.xls");
  const Bytes bytes = xls_reader_test::fileBytes(path);
  ASSERT_GT(bytes.size(), xls::kReadWindowBytes);
  const std::string opened =
      xls_reader_test::readOutcome([&] { return openWorkbookFile(path, "D:\\大表.xls"); });
  EXPECT_TRUE(opened == inMemoryOutcome(bytes, "D:\\大表.xls")) << shortened(opened);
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
