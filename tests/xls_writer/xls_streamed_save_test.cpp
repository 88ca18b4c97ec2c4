// An .xls file handed to the disk as it is made: the same bytes as the file made whole in
// memory, whatever the sink does in between; a failed write leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "tests/faults/machine_faults.h"
#include "tests/support/temporary_folder.h"

namespace spreadsheet::xls {
namespace {

namespace fs = std::filesystem;

// A first sheet of several megabytes (so the writer's memory serves more than once and the
// sheet's extent is known only after its bytes went out), then two small sheets whose
// positions are known only after the list of sheets went out.
WorkbookModel threeSheets() {
  WorkbookModel book(FileFormat::Xls);
  SheetModel& large = book.addSheet("大表");
  for (int row = 1; row <= 40000; ++row) {
    for (int col = 1; col <= 10; ++col) {
      large.setValue(row, col,
                     col % 2 ? CellValue::number(row / 3.0 + col)
                             : CellValue::text("货号" + std::to_string(row * 10 + col)));
    }
  }
  book.addSheet("二").setValue(3, 2, CellValue::text("小"));
  book.addSheet("三").setValue(70, 5, CellValue::number(7));
  return book;
}

// Keeps what each write hands on and checks, when asked to settle, that none of that memory
// changed meanwhile: the writer may reuse it only after settle().
class CheckingSink : public FileBytesSink {
 public:
  void write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    pending_.push_back({offset, bytes, {bytes.begin(), bytes.end()}});
  }
  void settle() override {
    for (const Pending& piece : pending_) {
      EXPECT_TRUE(std::equal(piece.bytes.begin(), piece.bytes.end(), piece.copy.begin()))
          << "bytes at " << piece.offset << " changed before the sink settled";
      if (file.size() < piece.offset + piece.copy.size()) {
        file.resize(piece.offset + piece.copy.size());
      }
      std::copy(piece.copy.begin(), piece.copy.end(), file.begin() + piece.offset);
      ++pieces;
    }
    pending_.clear();
  }
  std::vector<std::uint8_t> file;
  int pieces = 0;

 private:
  struct Pending {
    std::uint64_t offset;
    std::span<const std::uint8_t> bytes;
    std::vector<std::uint8_t> copy;
  };
  std::vector<Pending> pending_;
};

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StreamedXlsSave : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = stw_testing::makeTemporaryFolder("stw-streamed-"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(StreamedXlsSave, HandsOnTheSameBytesAsTheWholeFileAndNeverChangesThemAfter) {
  const WorkbookModel book = threeSheets();
  const std::vector<std::uint8_t> whole = writeXls(book);
  ASSERT_GT(whole.size(), 8u << 20);

  CheckingSink sink;
  writeXls(book, sink);
  EXPECT_GT(sink.pieces, 8);
  EXPECT_EQ(sink.file, whole);

  saveWorkbookFile(book, FileFormat::Xls, dir_ / "book.xls", "D:\\book.xls");
  EXPECT_EQ(fileBytes(dir_ / "book.xls"), whole);
  // A workbook handed over is let go of while its file is on the way to the disk.
  saveWorkbookFile(threeSheets(), FileFormat::Xls, dir_ / "handed.xls", "D:\\handed.xls");
  EXPECT_EQ(fileBytes(dir_ / "handed.xls"), whole);
}

TEST_F(StreamedXlsSave, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  if (const auto why = faults::FileSizeLimit::unavailable(); !why.empty()) GTEST_SKIP() << why;
  for (const bool handedOver : {false, true}) {
    SCOPED_TRACE(handedOver ? "workbook handed over" : "workbook kept");
    WorkbookModel book = threeSheets();
    { std::ofstream(dir_ / "book.xls") << "old"; }
    try {
      const faults::FileSizeLimit full(1u << 20);  // as a disk that fills a megabyte in
      ASSERT_TRUE(full.ok());
      if (handedOver) {
        saveWorkbookFile(std::move(book), FileFormat::Xls, dir_ / "book.xls", "D:\\book.xls");
      } else {
        saveWorkbookFile(book, FileFormat::Xls, dir_ / "book.xls", "D:\\book.xls");
      }
      FAIL() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().starts_with("路径/文件访问错误: D:\\book.xls（"))
          << e.description();
    }
    EXPECT_EQ(fileBytes(dir_ / "book.xls"), std::vector<std::uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace spreadsheet::xls
