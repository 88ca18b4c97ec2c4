// The Win32 forms of the shell services, on this system's own terms: UTF-16 names, sharing
// modes, long paths, command lines. Built and run (under Wine) only in the Windows build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/error.h"
#include "platform/shell/append_file.h"
#include "platform/shell/file_system.h"
#include "platform/shell/process_launcher.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/utf8_path.h"
#include "platform/shell/zip_archive.h"
#include "tests/win32/drive_d_fixture.h"
// Last: windows.h turns DeleteFile into DeleteFileW, which would rename FileSystem's.
#include <windows.h>
#undef DeleteFile
// shellapi.h needs windows.h first.
#include <shellapi.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Reads the whole file as bytes, so the CRLF endings the shell services write are compared as they
// are; a file that cannot be opened reads as an empty string.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using Win32Shell = DriveDFolderTest;

TEST_F(Win32Shell, ChineseNamesReachTheDiskAsTheyAreAndMatchWithoutCase) {
  files_.CreateFolder("D:\\云泽店 2025-09-25 盘点");
  // The lower-case drive letter still resolves to the mapped D: folder.
  files_.CreateFolder("d:\\云泽店 2025-09-25 盘点\\处理结果");
  EXPECT_TRUE(fs::is_directory(root_ / pathFromUtf8("云泽店 2025-09-25 盘点\\处理结果")));
  files_.WriteLines("D:\\云泽店 2025-09-25 盘点\\处理结果\\2、货号.txt", {"A1", "货号2"});
  // An empty list of lines still makes a file, so the folder lists two entries.
  files_.WriteLines("D:\\云泽店 2025-09-25 盘点\\处理结果\\b.txt", {});
  // Upper-case ".TXT" still finds the file written as ".txt".
  EXPECT_TRUE(files_.FileExists("D:\\云泽店 2025-09-25 盘点\\处理结果\\2、货号.TXT"));
  const auto listed = files_.GetFolderFiles("D:\\云泽店 2025-09-25 盘点\\处理结果");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Name, "2、货号.txt");
  EXPECT_EQ(listed[0].Path, "D:\\云泽店 2025-09-25 盘点\\处理结果\\2、货号.txt");
  // WriteLines ends every line with CRLF, the last one too.
  EXPECT_EQ(contentOf(root_ / pathFromUtf8("云泽店 2025-09-25 盘点\\处理结果\\2、货号.txt")),
            "A1\r\n货号2\r\n");
  EXPECT_EQ(files_.windowsPath(files_.hostPath("D:\\云泽店 2025-09-25 盘点")),
            "D:\\云泽店 2025-09-25 盘点");
  try {
    files_.CreateFolder("D:\\云泽店 2025-09-25 盘点");
    FAIL() << "an existing folder was made again";
  } catch (const Error& error) {
    EXPECT_EQ(error.number(), error_number::kFileExists);
  }
}

// The spreadsheet application keeps a workbook open sharing its reading only.
TEST_F(Win32Shell, AFileHeldWithoutSharingItsWritingIsInUse) {
  AppendFile log(files_);
  for (int i = 0; i < 3; ++i)
    log.AppendLine("D:\\软件运行日志.txt", "第" + std::to_string(i) + "行");
  const auto host = root_ / pathFromUtf8("软件运行日志.txt");
  EXPECT_EQ(contentOf(host), "第0行\r\n第1行\r\n第2行\r\n");

  // Held as the spreadsheet application holds a workbook: reading and writing, with only reading
  // shared, so any other opening for writing is refused until the handle closes.
  const HANDLE held = ::CreateFileW(host.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(files_.CanOpenExclusively("D:\\软件运行日志.txt"));
  try {
    log.AppendLine("D:\\软件运行日志.txt", "x");
    FAIL() << "a line went into a held file";
  } catch (const Error& error) {
    EXPECT_EQ(error.number(), error_number::kPermissionDenied);
    // The error carries the "in use" text with the Windows path the caller gave, not the host
    // path.
    EXPECT_EQ(error.description(), "文件正被另一个程序使用: D:\\软件运行日志.txt");
  }
  // Deleting is refused as well while the handle is open; after CloseHandle the same calls
  // succeed.
  EXPECT_THROW(files_.DeleteFile("D:\\软件运行日志.txt"), Error);
  ::CloseHandle(held);

  EXPECT_TRUE(files_.CanOpenExclusively("D:\\软件运行日志.txt"));
  files_.DeleteFile("D:\\软件运行日志.txt");
  EXPECT_FALSE(files_.FileExists("D:\\软件运行日志.txt"));
}

// An export the spreadsheet application has open is still packed.
TEST_F(Win32Shell, PacksChineseNamesAndFilesOpenElsewhere) {
  files_.CreateFolder("D:\\处理结果");
  files_.WriteFile("D:\\处理结果\\电子货架表.xlsx", std::string(5000, 'x'));
  files_.WriteFile("D:\\处理结果\\软件运行日志.txt", "log");
  const auto open = root_ / pathFromUtf8("处理结果\\电子货架表.xlsx");
  // Reading stays shared, so packing can still read this file and both entries end up in the
  // archive.
  const HANDLE held = ::CreateFileW(open.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ZipArchiver zip(files_);
  EXPECT_EQ(zip.packFolder("D:\\处理结果", "D:\\结果.zip"), 2);
  ::CloseHandle(held);
  EXPECT_EQ(zip.verifiedEntries("D:\\结果.zip"),
            (std::vector<std::string>{"电子货架表.xlsx", "软件运行日志.txt"}));
}

TEST_F(Win32Shell, SavesReplaceTheFileAndNamesBeyondMaxPathWork) {
  files_.WriteFile("D:\\a.txt", "one");
  files_.WriteFile("D:\\a.txt", "two");
  EXPECT_EQ(contentOf(root_ / "a.txt"), "two");
  std::string deep = "D:";
  for (char part = 'a'; part < 'g'; ++part) {
    // Six parts of 50 letters each, plus separators, put the Windows path at 308 characters, and
    // the host path under the temporary folder is longer still.
    deep += "\\" + std::string(50, part);
    files_.CreateFolder(deep);
  }
  ASSERT_GT(files_.hostPath(deep).native().size(), MAX_PATH);
  files_.WriteFile(deep + "\\长名字.txt", "long");
  EXPECT_EQ(files_.FileLen(deep + "\\长名字.txt"), 4u);
}

// The child below writes back the arguments it got, one a line.
TEST_F(Win32Shell, CommandLinesQuoteEachArgumentSoItArrivesWhole) {
  // Each word tests a quoting rule: an inner space, inner quotes, a trailing backslash that must
  // not escape the closing quote, backslashes right before a quote, an empty word that must still
  // count, and non-ASCII text.
  const std::vector<std::string> words{"a b", "say \"hi\"", "ends\\", "in \"\\\\\" it",
                                       "",    "中文 名"};
  const auto out = root_ / "arguments.txt";
  std::vector<std::string> arguments{"--write-arguments", utf8Of(out)};
  arguments.insert(arguments.end(), words.begin(), words.end());
  ProcessLauncher launcher;
  // The test program runs itself; main sees "--write-arguments" and writes the words instead of
  // running the tests.
  const auto self = utf8Of(programFolder() / "test_win32.exe");
  // The last field is the time limit in seconds, which the timeout test below relies on with 1.
  const auto ran = launcher.runAndWait({self, arguments, {}, {}, 60}, nullptr);
  ASSERT_EQ(ran.end, ProcessEnd::Exited);
  EXPECT_EQ(ran.exitCode, 0);
  std::string expected;
  for (const auto& word : words) expected += word + "\n";
  EXPECT_EQ(contentOf(out), expected);

  EXPECT_EQ(launcher.runAndWait({"cmd.exe", {"/c", "exit", "7"}, {}, {}, 60}, nullptr).exitCode, 7);
  // The system's own programs are started from the system folder by their full path.
  wchar_t systemFolder[MAX_PATH];
  const UINT size = ::GetSystemDirectoryW(systemFolder, MAX_PATH);
  // systemProgram gives the full path inside the folder GetSystemDirectoryW reports, not a bare
  // name left to the search path.
  EXPECT_EQ(pathFromUtf8(systemProgram("tar.exe")), fs::path(systemFolder) / "tar.exe");
  EXPECT_GT(size, 0u);
  EXPECT_EQ(
      launcher.runAndWait({systemProgram("cmd.exe"), {"/c", "exit", "9"}, {}, {}, 60}, nullptr)
          .exitCode,
      9);
  // A program that cannot be found ends as NotStarted rather than throwing; startDetached reports
  // the same case by returning false.
  EXPECT_EQ(launcher.runAndWait({"no-such-program-here", {}, {}, {}, 5}, nullptr).end,
            ProcessEnd::NotStarted);
  EXPECT_FALSE(launcher.startDetached("no-such-program-here", {}));
}

TEST_F(Win32Shell, AProgramThatRunsTooLongIsEnded) {
  ProcessLauncher launcher;
  const auto ran =
      launcher.runAndWait({"cmd.exe", {"/c", "ping -n 30 127.0.0.1 >NUL"}, {}, {}, 1}, nullptr);
  EXPECT_EQ(ran.end, ProcessEnd::TimedOut);
}

// "--write-arguments FILE WORD...": the words as this program got them, one a line.
int writeArguments() {
  int count = 0;
  // The wide command line is parsed again because the char argv of main holds the ANSI code page
  // form, which can lose the Chinese words.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // wide[1] is the flag, wide[2] the output file, and the words start at index 3.
  std::ofstream out(fs::path(wide[2]), std::ios::binary);
  for (int i = 3; i < count; ++i) out << utf8Of(fs::path(wide[i])) << "\n";
  ::LocalFree(wide);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc > 2 makes sure the output file argument exists before writeArguments reads it; any other
  // start runs the tests.
  if (argc > 2 && std::string(argv[1]) == "--write-arguments") return writeArguments();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
