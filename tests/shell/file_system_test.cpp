#include "platform/shell/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cwctype>
#include <thread>

#include "platform/error.h"
#include "platform/shell/append_file.h"
#include "platform/shell/system_error_text.h"
#include "tests/app/run_fixture.h"
#include "tests/faults/machine_faults.h"
#include "tests/support/symbolic_links.h"

namespace {

#ifdef _WIN32
// Whether two paths name the same file on Windows, where letter case does not count.
bool sameNameAsidefromCase(const fs::path& left, const fs::path& right) {
  std::wstring a = left.wstring(), b = right.wstring();
  for (auto* text : {&a, &b}) {
    std::transform(text->begin(), text->end(), text->begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  }
  return a == b;
}
#endif

class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() {
    fs::create_directories(driveD);
    drives.map('D', driveD);
    drives.setCurrentDrive('D');
  }
  ~FileSystemTest() override { fs::remove_all(temporary); }

  // The error number a call raises, 0 when it raises none.
  template <typename Call>
  static int errorOf(Call call) {
    try {
      call();
    } catch (const platform::Error& failure) {
      return failure.number();
    }
    return 0;
  }
  // The description of the error a call raises, empty when it raises none.
  template <typename Call>
  static std::string descriptionOf(Call call) {
    try {
      call();
    } catch (const platform::Error& failure) {
      return failure.description();
    }
    return "";
  }
  void touch(const fs::path& file, const std::string& content = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  fs::path temporary = makeTemporaryFolder();
  fs::path driveD = temporary / "D";
  platform::DriveMap drives;
  platform::FileSystem files{drives};
};

TEST_F(FileSystemTest, CreateFolderMakesOneLevelOnly) {
  EXPECT_EQ(errorOf([&] { files.CreateFolder("D:\\a"); }), 0);
  EXPECT_TRUE(files.FolderExists("d:/a/"));
  EXPECT_EQ(errorOf([&] { files.CreateFolder("D:\\a"); }), 58);
  EXPECT_EQ(errorOf([&] { files.CreateFolder("D:\\x\\y"); }), 76);
  EXPECT_EQ(errorOf([&] { files.CreateFolder("D:\\店?"); }), 52);
  EXPECT_EQ(errorOf([&] { files.CreateFolder("E:\\a"); }), 76);
  try {
    files.CreateFolder("D:/x/y");
  } catch (const platform::Error& failure) {
    EXPECT_EQ(failure.description(), "路径未找到: D:\\x\\y");
  }
  EXPECT_TRUE(files.DriveExists("D:"));
  EXPECT_FALSE(files.DriveExists("E:"));
}

TEST_F(FileSystemTest, DeleteFolderRemovesWhatIsNotHeldThenRaises70) {
  touch(driveD / "t" / "a" / "held.xls");
  touch(driveD / "t" / "a" / "~$held.xls");  // Office holds held.xls
  touch(driveD / "t" / "b" / "free.xls");
  touch(driveD / "t" / "top.txt");
  EXPECT_EQ(descriptionOf([&] { files.DeleteFolder("D:\\t", true); }),
            "文件正被另一个程序使用: D:\\t\\a\\held.xls");
  EXPECT_TRUE(fs::exists(driveD / "t" / "a" / "held.xls"));
  EXPECT_FALSE(fs::exists(driveD / "t" / "b"));
  EXPECT_FALSE(fs::exists(driveD / "t" / "top.txt"));

  fs::remove(driveD / "t" / "a" / "~$held.xls");  // the program let go
  EXPECT_EQ(errorOf([&] { files.DeleteFolder("D:\\t", true); }), 0);
  EXPECT_FALSE(fs::exists(driveD / "t"));
  EXPECT_EQ(errorOf([&] { files.DeleteFolder("D:\\t", true); }), 76);
}

// A file another program holds is named as in use, by its D:\ path, whatever is done to it.
TEST_F(FileSystemTest, AFileHeldOpenIsReportedInUseByItsDrivePath) {
  touch(driveD / "h" / "held.xls");
  touch(driveD / "h" / ".~lock.held.xls#");
  touch(driveD / "free.xls");
  const std::string inUse = "文件正被另一个程序使用: D:\\h\\held.xls";
  EXPECT_EQ(descriptionOf([&] { files.DeleteFile("D:\\h\\held.xls", true); }), inUse);
  EXPECT_EQ(descriptionOf([&] { files.CopyFile("D:\\free.xls", "D:\\h\\held.xls"); }), inUse);
  EXPECT_EQ(descriptionOf([&] { files.Rename("D:\\h\\held.xls", "D:\\moved.xls"); }), inUse);
  EXPECT_EQ(descriptionOf([&] { files.WriteFile("D:\\h\\held.xls", "new"); }), inUse);
  EXPECT_EQ(errorOf([&] { files.DeleteFile("D:\\h\\held.xls", true); }), 70);
}

// Drive D: stands for a Windows drive: a name matches whatever the letter case on disk, for
// every file operation and for the engine, which maps paths through the drive map itself.
TEST_F(FileSystemTest, NamesMatchWithoutRegardToLetterCase) {
  touch(driveD / "系统导出" / "盘点报表-盘点差异.XLS", "report");
  touch(driveD / "Results" / "电子货架表.XLSX", "shelves");
  touch(driveD / "Both" / "a.xls", "lower");
  touch(driveD / "Both" / "A.XLS", "upper");
  struct Case {
    const char* asked;
    fs::path onDisk;
  };
  for (const Case& c : {
           Case{"D:\\系统导出\\盘点报表-盘点差异.xls",
                driveD / "系统导出" / "盘点报表-盘点差异.XLS"},
           Case{"d:/RESULTS/电子货架表.xlsx", driveD / "Results" / "电子货架表.XLSX"},
           Case{"D:\\both\\A.XLS", driveD / "Both" / "A.XLS"},            // its own case first
           Case{"D:\\both\\a.Xls", driveD / "Both" / "A.XLS"},            // else the first listed
           Case{"D:\\results\\新.xlsx", driveD / "Results" / "新.xlsx"},  // yet to be made
           Case{"D:\\没有\\Results", driveD / "没有" / "Results"},
       }) {
    SCOPED_TRACE(c.asked);
#ifdef _WIN32
    // The file system itself ignores letter case, so the path keeps the case asked.
    EXPECT_PRED2(sameNameAsidefromCase, files.hostPath(c.asked), c.onDisk);
    EXPECT_PRED2(sameNameAsidefromCase, drives.toHost(c.asked), c.onDisk);
#else
    EXPECT_EQ(files.hostPath(c.asked), c.onDisk);
    EXPECT_EQ(drives.toHost(c.asked), c.onDisk);
#endif
  }
  EXPECT_TRUE(files.FileExists("D:\\系统导出\\盘点报表-盘点差异.xls"));
  EXPECT_EQ(files.FileLen("D:\\results\\电子货架表.xlsx"), 7u);
  files.WriteFile("D:\\results\\电子货架表.xlsx", "replaced");  // the same file, as on Windows
  EXPECT_EQ(readFile(driveD / "Results" / "电子货架表.XLSX"), "replaced");
#ifdef _WIN32
  // "results" is "Results" itself here: no second folder was made beside it.
  std::vector<std::wstring> folders;
  for (const auto& entry : fs::directory_iterator(driveD)) {
    folders.push_back(entry.path().filename().wstring());
  }
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::wstring>{L"Both", L"Results", L"系统导出"}));
#else
  EXPECT_FALSE(fs::exists(driveD / "results"));
#endif
}

TEST_F(FileSystemTest, ReadOnlyFilesNeedForce) {
  touch(driveD / "r" / "ro.txt");
  fs::permissions(driveD / "r" / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(errorOf([&] { files.DeleteFile("D:\\r\\ro.txt"); }), 70);
  EXPECT_EQ(errorOf([&] { files.DeleteFolder("D:\\r"); }), 70);
  EXPECT_TRUE(fs::exists(driveD / "r" / "ro.txt"));
  EXPECT_EQ(errorOf([&] { files.DeleteFile("D:\\r\\ro.txt", true); }), 0);
  EXPECT_EQ(errorOf([&] { files.DeleteFile("D:\\r\\ro.txt", true); }), 53);
}

TEST_F(FileSystemTest, ListingsFollowWindowsOrderAndPatterns) {
  for (const char* name :
       {"b.xls", "A.xls", "a2.XLS", "c.xlsx", "~$b.xls", ".hidden.xls", "预盘单.xls"}) {
    touch(driveD / "f" / name);
  }
  fs::create_directories(driveD / "f" / "sub.xls");
  EXPECT_EQ(files.Dir("D:\\f\\*.xls"),
            (std::vector<std::string>{"A.xls", "a2.XLS", "b.xls", "预盘单.xls"}));
  EXPECT_EQ(files.Dir("D:\\f\\?.xls"), (std::vector<std::string>{"A.xls", "b.xls"}));
  EXPECT_TRUE(files.Dir("D:\\missing\\*.xls").empty());

  const auto listed = files.GetFolderFiles("D:\\f\\");
  std::vector<std::string> names;
  for (const auto& file : listed) names.push_back(file.Name);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden.xls", "A.xls", "a2.XLS", "b.xls", "c.xlsx",
                                             "~$b.xls", "预盘单.xls"}));
  EXPECT_EQ(listed[1].Path, "D:\\f\\A.xls");
  EXPECT_EQ(errorOf([&] { files.GetFolderFiles("D:\\missing"); }), 76);
}

TEST_F(FileSystemTest, TextFilesEndLinesWithCrLf) {
  platform::AppendFile log(files);
  log.AppendLine("D:\\log.txt", "一");
  log.AppendLine("D:\\log.txt", "二");
  EXPECT_EQ(readFile(driveD / "log.txt"), "一\r\n二\r\n");
  files.WriteLines("D:\\log.txt", {"三"});
  EXPECT_EQ(readFile(driveD / "log.txt"), "三\r\n");
  EXPECT_EQ(files.FileLen("D:\\log.txt"), 5u);
  EXPECT_EQ(errorOf([&] { log.AppendLine("D:\\none\\log.txt", "x"); }), 76);
  touch(driveD / ".~lock.log.txt#");
  EXPECT_EQ(errorOf([&] { log.AppendLine("D:\\log.txt", "x"); }), 70);
  EXPECT_FALSE(files.CanOpenExclusively("D:\\log.txt"));
  fs::remove(driveD / ".~lock.log.txt#");
  EXPECT_TRUE(files.CanOpenExclusively("D:\\log.txt"));
  EXPECT_EQ(errorOf([&] { files.CanOpenExclusively("D:\\none.txt"); }), 53);
}

// How many of this process's descriptors are open on `file`.
int openDescriptorsOn(const fs::path& file) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec) == file) ++count;
  }
  return count;
}

// Each line opens and closes the file; while its folder has not changed since the last line
// written with all checks, one look at the folder stands for them. Any change (a lock file
// beside it, the file deleted, its folder gone) is seen at the next line, and a record lock
// another process holds is probed on every line.
TEST_F(FileSystemTest, AnAppendFileLooksAgainWhenItsFolderChanges) {
  using namespace std::chrono_literals;
  platform::AppendFile log(files);
  const fs::path file = driveD / "r" / "log.txt";
  fs::create_directories(file.parent_path());
  const std::string path = "D:\\r\\log.txt";
  // Lets the folder's last change settle, then writes with all checks and trusts the folder.
  auto settleAndWrite = [&](const std::string& line) {
    std::this_thread::sleep_for(150ms);  // a tenth of a second where stamps are that fine
    log.AppendLine(path, line);
    ASSERT_TRUE(log.AppendIfUnchanged(path, line));
  };

  log.AppendLine(path, "一");
  EXPECT_FALSE(log.AppendIfUnchanged(path, "x"));  // the folder has just changed: not trusted
  settleAndWrite("二");
  EXPECT_FALSE(log.AppendIfUnchanged("D:\\r\\other.txt", "x"));
  EXPECT_EQ(readFile(file), "一\r\n二\r\n二\r\n");
  EXPECT_EQ(openDescriptorsOn(file), 0);  // nothing stays open between lines

  touch(file.parent_path() / ".~lock.log.txt#");  // another program holds it now
  EXPECT_FALSE(log.AppendIfUnchanged(path, "x"));
  EXPECT_EQ(errorOf([&] { log.AppendLine(path, "丢"); }), 70);
  EXPECT_EQ(readFile(file), "一\r\n二\r\n二\r\n");
  fs::remove(file.parent_path() / ".~lock.log.txt#");

  settleAndWrite("三");
  {
    const faults::HeldOpenElsewhere held({file});  // a lock another process holds, no lock file
    ASSERT_TRUE(held.ok());
    EXPECT_FALSE(log.AppendIfUnchanged(path, "x"));
    EXPECT_EQ(errorOf([&] { log.AppendLine(path, "丢"); }), 70);
  }
  fs::remove(file);  // deleted by the user: the next line starts a new file
  log.AppendLine(path, "四");
  EXPECT_EQ(readFile(file), "四\r\n");

  settleAndWrite("六");
  fs::remove_all(file.parent_path());
  EXPECT_FALSE(log.AppendIfUnchanged(path, "x"));
  EXPECT_EQ(errorOf([&] { log.AppendLine(path, "七"); }), 76);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileSystemTest, CopyRenameAndWholeFileWrites) {
  touch(driveD / "src" / "a.txt", "new");
  touch(driveD / "src" / "sub" / "b.txt", "b");
  touch(driveD / "dst" / "a.txt", "old");
  touch(driveD / "dst" / "keep.txt", "keep");
  files.CopyFolder("D:\\src", "D:\\dst");
  EXPECT_EQ(readFile(driveD / "dst" / "a.txt"), "new");
  EXPECT_EQ(readFile(driveD / "dst" / "sub" / "b.txt"), "b");
  EXPECT_EQ(readFile(driveD / "dst" / "keep.txt"), "keep");
  EXPECT_EQ(errorOf([&] { files.CopyFolder("D:\\src", "D:\\dst", false); }), 58);

  files.CopyFile("D:\\src\\a.txt", "D:\\dst\\keep.txt");
  EXPECT_EQ(readFile(driveD / "dst" / "keep.txt"), "new");
  EXPECT_EQ(errorOf([&] { files.CopyFile("D:\\src\\none", "D:\\x"); }), 53);

  EXPECT_EQ(errorOf([&] { files.Rename("D:\\src\\a.txt", "D:\\dst\\keep.txt"); }), 58);
  files.Rename("D:\\src\\a.txt", "D:\\src\\c.zip");
  EXPECT_TRUE(files.FileExists("D:\\src\\c.zip"));
  EXPECT_FALSE(files.FileExists("D:\\src\\a.txt"));

  files.WriteFile("D:\\w.txt", "whole\n", true);
  EXPECT_EQ(readFile(driveD / "w.txt"), "whole\n");
  EXPECT_FALSE(fs::exists(driveD / "w.txt.part"));
  EXPECT_EQ(errorOf([&] { files.WriteFile("D:\\none\\w.txt", "x"); }), 76);
}

// A link that cannot be followed is an error in Chinese naming the link by its D:\ path; a
// link to nothing is no file.
TEST_F(FileSystemTest, ListingsReportLinksThatLoopByTheirWindowsPath) {
  if (const auto why = stw_testing::symbolicLinksUnavailable(); !why.empty()) GTEST_SKIP() << why;
  touch(driveD / "f" / "a.xls");
  fs::create_symlink("nowhere.xls", driveD / "f" / "dangling.xls");
  ASSERT_EQ(files.GetFolderFiles("D:\\f").size(), 1u);
  fs::create_symlink("loop.xls", driveD / "f" / "loop.xls");
  try {
    files.GetFolderFiles("D:\\f");
    ADD_FAILURE() << "a loop was listed";
  } catch (const platform::Error& failure) {
    EXPECT_EQ(failure.number(), 75);
    EXPECT_EQ(failure.description(), "路径/文件访问错误: D:\\f\\loop.xls");
  }
}

// A lock file belongs to the program holding the original: a copy of it would mark the
// copied file as in use for good. A link is never followed out of the folder; one to a file
// inside is copied as that file. The file named to be left out goes with its companions.
TEST_F(FileSystemTest, CopyFolderTakesOnlyWhatIsInsideTheFolder) {
  touch(driveD / "src" / "a.xls", "a");
  touch(driveD / "src" / "~$a.xls");
  touch(driveD / "src" / "sub" / ".~lock.b.xls#");
  touch(driveD / "outside" / "secret.txt", "secret");
  const std::string noLinks = stw_testing::symbolicLinksUnavailable();
  if (noLinks.empty()) {
    fs::create_symlink("../outside/secret.txt", driveD / "src" / "secret.txt");
    fs::create_symlink("../a.xls", driveD / "src" / "sub" / "linked.xls");
  }
  touch(driveD / "src" / "包.zip");
  touch(driveD / "src" / "包.zip.~old");
  files.CopyFolder("D:\\src", "D:\\dst", true, "D:\\src\\包.zip");
  EXPECT_TRUE(fs::exists(driveD / "dst" / "a.xls"));
  EXPECT_FALSE(fs::exists(driveD / "dst" / "~$a.xls"));
  EXPECT_FALSE(fs::exists(driveD / "dst" / "sub" / ".~lock.b.xls#"));
  EXPECT_TRUE(files.CanOpenExclusively("D:\\dst\\a.xls"));
  EXPECT_FALSE(fs::exists(driveD / "dst" / "包.zip"));
  EXPECT_FALSE(fs::exists(driveD / "dst" / "包.zip.~old"));
  if (!noLinks.empty()) GTEST_SKIP() << "links not checked: " << noLinks;
  EXPECT_FALSE(fs::exists(fs::symlink_status(driveD / "dst" / "secret.txt")));
  EXPECT_FALSE(fs::is_symlink(driveD / "dst" / "sub" / "linked.xls"));
  EXPECT_EQ(readFile(driveD / "dst" / "sub" / "linked.xls"), "a");
}

TEST(SystemErrorCause, IsNeverTheLibraryEnglishText) {
  for (int code = 1; code < 134; ++code) {
    const std::string cause = platform::systemErrorCause(code);
    EXPECT_TRUE(std::none_of(cause.begin(), cause.end(),
                             [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
        << code << ": " << cause;
  }
  EXPECT_EQ(platform::systemErrorCause(ELOOP), "符号链接过多或成环");
}

TEST(GetParentFolderName, FollowsTheScriptingRuntime) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"D:\\a\\b\\c.txt", "D:\\a\\b"},
      {"D:\\a\\b\\", "D:\\a"},
      {"D:\\a", "D:\\"},
      {"D:\\", ""},
      {"d:/x/y", "D:\\x"},
      {"/tmp/a/b.txt", "/tmp/a"},
      {"/tmp", "/"},
  };
  for (const auto& [path, parent] : cases) {
    EXPECT_EQ(platform::FileSystem::GetParentFolderName(path), parent) << path;
  }
}

}  // namespace
