// The engine's workbook files on Windows' own terms: an export the spreadsheet application holds
// open is still read, names past MAX_PATH work, and a save replaces the earlier file whole.
// Built and run (under Wine) only in the Windows build.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/error.h"
#include "platform/shell/file_system.h"
#include "platform/shell/utf8_path.h"
#include "platform/shell/win32/wide_text.h"
#include "platform/spreadsheet/formats/workbook_files.h"

namespace fs = std::filesystem;
using namespace spreadsheet;

namespace {

WorkbookModel oneCell(FileFormat format, const std::string& text) {
  WorkbookModel book(format);
  book.addSheet("盘点").setValue(2, 3, CellValue::text(text));
  return book;
}

std::string cellOf(const WorkbookModel& book) {
  return std::string(book.sheet(0).value(2, 3).asText());
}

class Win32WorkbookFiles : public ::testing::TestWithParam<FileFormat> {
 protected:
  // A fresh folder each time: Wine gives each run the same process id. Removed through
  // FileSystem, which takes trees deeper than MAX_PATH (std::filesystem cannot).
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            platform::pathFromUtf8("工作簿-" + std::to_string(std::random_device()()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    platform::DriveMap drives;
    drives.map('T', root_);
    platform::FileSystem(drives).DeleteFolder("T:\\", true);
  }
  fs::path fileNamed(const std::string& stem) const {
    return root_ /
           platform::pathFromUtf8(stem + (GetParam() == FileFormat::Xls ? ".xls" : ".xlsx"));
  }
  // Only the saved file is left in the folder: no temporary file beside it. Counted by
  // FindFirstFileW, which takes the long form of a name.
  static std::size_t entriesIn(const fs::path& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileW((platform::win32::longPathOf(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    std::size_t count = 0;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") ++count;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return count;
  }

  fs::path root_;
};

TEST_P(Win32WorkbookFiles, AnExportTheSpreadsheetApplicationHoldsOpenIsStillRead) {
  const fs::path file = fileNamed("电子货架表");
  saveWorkbookFile(oneCell(GetParam(), "货号 A01"), GetParam(), file, "D:\\电子货架表");
  // As the application keeps a workbook open: reading and writing, sharing reading only.
  const HANDLE held =
      ::CreateFileW(platform::win32::longPathOf(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string read;
  EXPECT_NO_THROW(read = cellOf(openWorkbookFile(file, "D:\\电子货架表")));
  EXPECT_EQ(read, "货号 A01");
  // Saving over it is refused with "in use", and the file stays as it was.
  try {
    saveWorkbookFile(oneCell(GetParam(), "新"), GetParam(), file, "D:\\电子货架表");
    ADD_FAILURE() << "saved over a file another program holds";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.number(), platform::error_number::kPermissionDenied) << error.description();
  }
  ::CloseHandle(held);
  EXPECT_EQ(cellOf(openWorkbookFile(file, "D:\\电子货架表")), "货号 A01");
  EXPECT_EQ(entriesIn(root_), 1u);
}

TEST_P(Win32WorkbookFiles, ANameLongerThanMaxPathIsSavedReplacedAndRead) {
  fs::path folder = root_;
  for (int i = 0; i < 6; ++i) folder /= platform::pathFromUtf8(std::string(40, 'a' + i) + "盘点");
  std::error_code error;
  ASSERT_TRUE(fs::create_directories(platform::win32::longPathOf(folder), error))
      << error.message();
  const fs::path file = folder / fileNamed("处理结果").filename();
  ASSERT_GT(file.wstring().size(), static_cast<std::size_t>(MAX_PATH));

  saveWorkbookFile(oneCell(GetParam(), "第一次"), GetParam(), file, "D:\\长\\处理结果");
  saveWorkbookFile(oneCell(GetParam(), "第二次"), GetParam(), file, "D:\\长\\处理结果");
  EXPECT_EQ(cellOf(openWorkbookFile(file, "D:\\长\\处理结果")), "第二次");
  EXPECT_EQ(entriesIn(folder), 1u);
}

TEST_P(Win32WorkbookFiles, AFolderOrAMissingFileIsToldApart) {
  const auto numberOf = [&](const fs::path& path) {
    try {
      openWorkbookFile(path, "D:\\x");
    } catch (const platform::Error& error) {
      return error.number();
    }
    return 0;
  };
  EXPECT_EQ(numberOf(fileNamed("没有")), platform::error_number::kFileNotFound);
  EXPECT_EQ(numberOf(root_), platform::error_number::kPathFileAccess);
  EXPECT_EQ(numberOf(root_ / "no-folder" / "x.xls"), platform::error_number::kPathNotFound);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, Win32WorkbookFiles,
                         ::testing::Values(FileFormat::Xls, FileFormat::Xlsx));

}  // namespace
