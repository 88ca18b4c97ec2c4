// Step 7: the archive of the results folder and its fallbacks.

#include <chrono>
#include <fstream>

#include "run/app_config.h"
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/symbolic_links.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

// Whether the process is still there (a zombie counts, as for kill(pid, 0)). Only the tests
// that run Linux's archivers ask, and Linux lists every process under /proc.
bool processRuns(int pid) {
  return fs::exists("/proc/" + std::to_string(pid));
}

// The archive holds every file of the results folder byte for byte, names marked UTF-8, and
// unzip and python's zipfile accept it.
void expectCompleteArchive(const fs::path& archive, const fs::path& folder,
                           bool namesMarkedUtf8 = true) {
  ASSERT_TRUE(fs::exists(archive)) << archive;
  const auto lines = readArchive(archive, folder);
  for (const auto& line : lines) {
    if (line.rfind("SKIP", 0) == 0) GTEST_SKIP() << line;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "unzip ok");
  EXPECT_EQ(lines[1], "zipfile ok");
  for (const char* name :
       {"电子货架表.xlsx", "1、店铺初盘-复查打印表.xls", "2、复盘单导入做单货号.txt",
        "预盘单仓库总和/预盘单仓库总和.xls", "软件运行日志.txt"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("same ") + name), lines.end())
        << name;
    if (namesMarkedUtf8) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("utf8 ") + name), lines.end())
          << name;
    }
  }
  for (const auto& line : lines) EXPECT_NE(line.rfind("differs", 0), 0u) << line;
}

class PackagingStepTest : public PackagingFixture {
 protected:
  bool loggedStartingWith(const std::string& prefix) const {
    for (const auto& entry : entries()) {
      if (entry.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // The entries from the start of step 7 on.
  std::vector<std::string> stepEntries() const {
    const auto all = entries();
    auto start = std::find(all.begin(), all.end(), "[INFO] 开始执行打包盘点文件功能");
    return {start, all.end()};
  }
  void expectSuccess(const std::string& result, const std::string& sizeText) {
    EXPECT_TRUE(logged("[SUCCESS] 打包完成: " + result));
    ASSERT_GE(ui.boxes.size(), 2u);
    const auto& done = ui.boxes[ui.boxes.size() - 2];
    EXPECT_EQ(done.icon, MessageIcon::Information);
    EXPECT_EQ(done.title, "成功");
    EXPECT_EQ(done.text, "打包完成！\r\n\r\n文件已保存到：" + result + "\r\n文件大小：" + sizeText);
    EXPECT_EQ(ui.statusText, "打包完成：" + result);
    EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);
    const auto& question = ui.boxes.back();
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.title, "打开文件夹");
    EXPECT_EQ(question.text, "是否打开所在文件夹，发送文件到盘点群？");
  }
  void expectPackingFailed() {
    EXPECT_TRUE(logged("[ERROR] 打包失败"));
    ASSERT_FALSE(ui.boxes.empty());
    const auto& box = ui.boxes.back();
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.title, "提示");
    EXPECT_EQ(box.text, "打包失败，请尝试手动复制文件。");
    EXPECT_EQ(countLevel("SUCCESS"), 0);
  }
};

TEST_F(PackagingStepTest, PacksTheWholeResultsFolderAndOpensTheFolderThatHoldsIt) {
  writeResults();
  answerSaveFolder("D:\\盘点数据打包");  // the backslash is added
  ui.answersByTitle["打开文件夹"] = MessageAnswer::Yes;

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);

  ASSERT_EQ(ui.inputs.size(), 1u);
  EXPECT_EQ(ui.inputs[0].title, "保存位置");
  EXPECT_EQ(ui.inputs[0].prompt,
            "请输入保存路径：\r\n（例如：D:\\盘点数据打包\\ 或 C:\\Users\\用户名\\Desktop\\）");
  EXPECT_EQ(ui.inputs[0].proposed, "D:\\盘点数据打包\\");
  const std::vector<std::string> expected = {
      "[INFO] 开始执行打包盘点文件功能",      "[INFO] 选择保存位置: " + archivePath(),
      "[DEBUG] 创建标准ZIP文件成功",          "[INFO] VBA压缩完成: True",
      "[SUCCESS] 打包完成: " + archivePath(), "[INFO] 用户选择打开文件夹",
  };
  EXPECT_EQ(stepEntries(), expected);
  expectSuccess(archivePath(), packaging::获取文件大小(run, archivePath()));
  EXPECT_EQ(ui.openedUrls, std::vector<std::string>{"D:\\盘点数据打包"});
  expectCompleteArchive(archiveHost(), results());
}

TEST_F(PackagingStepTest, CancelAtTheSaveQuestionEndsTheStepQuietly) {
  writeResults();
  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Cancelled);
  const std::vector<std::string> expected = {"[INFO] 开始执行打包盘点文件功能",
                                             "[INFO] 用户取消选择保存位置"};
  EXPECT_EQ(stepEntries(), expected);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(fs::exists(driveD / "盘点数据打包"));
}

TEST_F(PackagingStepTest, RefusesToRunWithoutTheStocktakeFolder) {
  for (bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "folder deleted" : "step 1 not run");
    ui.boxes.clear();
    ui.logLines.clear();
    if (deleted) {
      fs::remove_all(root);
    } else {
      run.主文件夹路径.clear();
    }
    EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::MissingInput);
    EXPECT_TRUE(logged("[ERROR] 未创建主文件夹，请先执行第一步"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[0].title, workbench::applicationTitle());
    EXPECT_EQ(ui.boxes[0].text, "请先执行第一步生成盘点文件夹！");
    EXPECT_TRUE(ui.inputs.empty());
    run.主文件夹路径 = "D:\\" + run.盘点文件夹名;
  }
}

// The program's own writer fails; bsdtar, found on PATH, makes the archive.
TEST_F(PackagingStepTest, FallsBackToBsdtarWhenTheOwnWriterFails) {
  if (const auto why = linuxArchiversUnavailable(); !why.empty()) GTEST_SKIP() << why;
  if (!installRealTool("bsdtar")) GTEST_SKIP() << "bsdtar is not installed";
  writeResults();
  failOwnWriter();
  answerSaveFolder("D:\\盘点数据打包\\");

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);
  EXPECT_TRUE(logged("[ERROR] VBA压缩失败: 磁盘已满: " + archivePath()));
  // A private temporary file, named without its folder: the log goes to head office.
  EXPECT_TRUE(loggedStartingWith("[DEBUG] 生成文件列表成功: stocktake-filelist-"));
  for (const auto& entry : entries())
    EXPECT_EQ(entry.find(fs::temp_directory_path().string()), std::string::npos) << entry;
  EXPECT_TRUE(logged("[INFO] 命令行压缩成功，使用方法: 0"));
  expectSuccess(archivePath(), packaging::获取文件大小(run, archivePath()));
  expectCompleteArchive(archiveHost(), results());
}

// bsdtar leaves a file that is no ZIP (as a cabinet under the archive's name would be): that
// is no success, the file goes, and zip makes the archive.
TEST_F(PackagingStepTest, AFileThatIsNoZipIsNoSuccess) {
  if (const auto why = linuxArchiversUnavailable(); !why.empty()) GTEST_SKIP() << why;
  if (!installRealTool("zip")) GTEST_SKIP() << "zip is not installed";
  installFakeTool("bsdtar", "printf 'MSCF not a zip archive at all' > \"$3\"");
  writeResults();
  failOwnWriter();
  answerSaveFolder("D:\\盘点数据打包\\");

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);
  EXPECT_FALSE(logged("[INFO] 命令行压缩成功，使用方法: 0"));
  EXPECT_TRUE(logged("[INFO] 命令行压缩成功，使用方法: 1"));
  // Debian's zip stores the names' bytes without marking them UTF-8.
  expectCompleteArchive(archiveHost(), results(), false);
}

// A bsdtar that never ends is waited for five seconds with the window kept responsive, then
// ended; zip is missing and fails at once; the backup folder is the result.
TEST_F(PackagingStepTest, AnArchiverThatHangsIsEndedAfterFiveSeconds) {
  if (const auto why = linuxArchiversUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const fs::path pidFile = temporary / "bsdtar.pid";
  installFakeTool("bsdtar", "echo $$ > '" + pidFile.string() + "'\nexec sleep 60");
  writeResults();
  failOwnWriter();
  fs::create_directories(driveD / "盘点备份");
  answerSaveFolder("D:\\盘点数据打包\\");

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::seconds(9));
  EXPECT_GT(ui.yieldCount, 50);
  EXPECT_TRUE(logged("[ERROR] 命令行压缩失败: 无法启动 zip"));
  std::ifstream pidIn(pidFile);
  int pid = 0;
  ASSERT_TRUE(pidIn >> pid);
  EXPECT_FALSE(processRuns(pid)) << "the hanging archiver still runs";
  expectSuccess(backupPath(), "文件夹");
}

// No archive can be made: the results go to a dated backup folder and the user decides.
TEST_F(PackagingStepTest, EveryMethodFailingLeavesABackupFolderAndTheUserDecides) {
  struct Case {
    MessageAnswer answer;
    StepOutcome outcome;
    const char* entry;
  };
  for (const Case& c :
       {Case{MessageAnswer::Yes, StepOutcome::Done, "[INFO] 用户选择手动压缩，打开备份文件夹"},
        Case{MessageAnswer::No, StepOutcome::Done, "[INFO] 用户选择使用备份文件夹"},
        Case{MessageAnswer::Cancel, StepOutcome::Cancelled, "[INFO] 用户取消操作"}}) {
    SCOPED_TRACE(cli::answerName(c.answer));
    fs::remove_all(driveD / "盘点备份");
    fs::create_directories(driveD / "盘点备份");
    ui.boxes.clear();
    ui.logLines.clear();
    ui.openedUrls.clear();
    writeResults();
    failOwnWriter();
    answerSaveFolder("D:\\盘点数据打包\\");
    ui.answersByTitle["手动压缩"] = c.answer;
    ui.answersByTitle["打开文件夹"] = MessageAnswer::Yes;

    EXPECT_EQ(packaging::打包盘点文件(run), c.outcome);
    EXPECT_TRUE(logged(noArchiverStarted()));
    EXPECT_TRUE(logged("[INFO] 创建备份文件夹成功: " + backupPath()));
    EXPECT_TRUE(logged(c.entry));
    EXPECT_EQ(readFile(backupHost() / "预盘单仓库总和" / "预盘单仓库总和.xls"), "预盘单仓库总和");
    EXPECT_EQ(readFile(backupHost() / "电子货架表.xlsx"), readFile(results() / "电子货架表.xlsx"));
    const auto manual = std::find_if(ui.boxes.begin(), ui.boxes.end(),
                                     [](const auto& box) { return box.title == "手动压缩"; });
    ASSERT_NE(manual, ui.boxes.end());
    EXPECT_EQ(manual->icon, MessageIcon::Information);
    EXPECT_EQ(manual->buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(manual->text, "自动压缩功能不可用，但已创建备份文件夹。\r\n\r\n备份位置：" +
                                backupPath() +
                                "\r\n\r\n请选择操作：\r\n? 是(Y)：打开备份文件夹，请手动压缩\r\n? "
                                "否(N)：仅使用备份文件夹\r\n? 取消：放弃操作");
    if (c.answer == MessageAnswer::Cancel) {
      expectPackingFailed();
      EXPECT_TRUE(ui.openedUrls.empty());
      continue;
    }
    expectSuccess(backupPath(), "文件夹");
    // Yes opens the backup folder to pack by hand; the last question opens the folder that
    // holds it.
    std::vector<std::string> opened;
    if (c.answer == MessageAnswer::Yes) opened.push_back(backupPath());
    opened.push_back("D:\\盘点备份");
    EXPECT_EQ(ui.openedUrls, opened);
  }
}

TEST_F(PackagingStepTest, ASaveFolderWhoseParentIsMissingFailsEveryArchiver) {
  if (const auto why = linuxArchiversUnavailable(); !why.empty()) GTEST_SKIP() << why;
  installRealTool("zip");
  writeResults();
  fs::create_directories(driveD / "盘点备份");
  answerSaveFolder("D:\\没有这一层\\盘点数据打包\\");

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);
  EXPECT_FALSE(fs::exists(driveD / "没有这一层"));
  EXPECT_TRUE(loggedStartingWith("[ERROR] 创建标准ZIP文件失败: "));
  EXPECT_FALSE(loggedStartingWith("[INFO] VBA压缩完成"));
  EXPECT_TRUE(loggedStartingWith("[ERROR] 命令行压缩失败: "));
  expectSuccess(backupPath(), "文件夹");
}

TEST_F(PackagingStepTest, AnEmptyOrMissingResultsFolderMakesNoArchive) {
  if (const auto why = linuxArchiversUnavailable(); !why.empty()) GTEST_SKIP() << why;
  installRealTool("zip");
  installRealTool("bsdtar");
  // A folder in the run log's place keeps the log out of the results folder.
  fs::remove(results() / "软件运行日志.txt");
  fs::create_directories(results() / "软件运行日志.txt");
  fs::create_directories(driveD / "盘点备份");
  answerSaveFolder("D:\\盘点数据打包\\");

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Done);
  EXPECT_TRUE(logged("[DEBUG] 创建标准ZIP文件成功"));
  EXPECT_FALSE(loggedStartingWith("[INFO] VBA压缩完成"));
  EXPECT_FALSE(loggedStartingWith("[ERROR] VBA压缩失败"));
  EXPECT_TRUE(loggedStartingWith("[ERROR] 命令行压缩失败: "));
  EXPECT_FALSE(fs::exists(archiveHost())) << "an archive without a file is no result";
  expectSuccess(backupPath(), "文件夹");

  ui.logLines.clear();
  ui.boxes.clear();
  fs::remove_all(driveD / "盘点备份");
  fs::create_directories(driveD / "盘点备份");
  // The run log makes a missing results folder again; a file in its place stays.
  fs::remove_all(results());
  std::ofstream(results()) << "no folder";
  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Failed);
  EXPECT_TRUE(logged("[ERROR] 处理结果文件夹不存在"));
  expectPackingFailed();
}

TEST_F(PackagingStepTest, NoBackupRootMeansPackingFailed) {
  writeResults();
  failOwnWriter();
  answerSaveFolder("D:\\盘点数据打包\\");

  EXPECT_EQ(packaging::打包盘点文件(run), StepOutcome::Failed);
  EXPECT_TRUE(loggedStartingWith("[ERROR] 创建备份文件夹失败: 路径未找到: D:\\盘点备份\\"));
  expectPackingFailed();
  EXPECT_EQ(ui.boxes.size(), 1u);
}

// What python's zipfile, reading names strictly, makes of an archive: per entry its name and,
// for a file, its first bytes ("NAME=BYTES"); "bsdtar ok" when bsdtar lists it too.
std::vector<std::string> readStrictly(const fs::path& archive) {
  const char* script = R"(
import sys, zipfile, subprocess
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for info in z.infolist():
        name = info.filename
        if not info.flag_bits & 0x800:
            name = name.encode("cp437").decode("utf-8")
        print(name + ("" if info.is_dir() else "=" + z.read(info)[:12].decode("utf-8", "replace")))
listed = subprocess.run(["/usr/bin/bsdtar", "-tf", sys.argv[1]], capture_output=True)
print("bsdtar ok" if listed.returncode == 0 else "bsdtar failed")
)";
  return runPython("zipfile", script, {archive.string()});
}

// Saved into the results folder itself, three times over, by each method: the archive holds
// the results and nothing else. A link out of the folder is left out with a WARN entry, one
// to a file inside is packed as that file under its own name, earlier archives are not
// packed, and a name that is no UTF-8 is escaped (the command-line archivers keep such names
// as they are, which the check refuses: that case is the program's own writer's).
TEST_F(PackagingStepTest, TheArchiveHoldsTheResultsAndNothingElse) {
  if (const auto why = stw_testing::symbolicLinksUnavailable(); !why.empty()) GTEST_SKIP() << why;
  for (const std::string tool : {"", "bsdtar", "zip"}) {
    SCOPED_TRACE(tool.empty() ? "own writer" : tool);
    if (const auto why = linuxArchiversUnavailable(); !tool.empty() && !why.empty()) {
      GTEST_SKIP() << why;
    }
    if (!tool.empty() && !installRealTool(tool)) GTEST_SKIP() << tool << " is not installed";
    if (!tool.empty()) failOwnWriter();
    if (tool == "zip") installFakeTool("bsdtar", "exit 1");
    writeResults();
    std::ofstream(temporary / "secret.txt") << "secret";
    fs::create_symlink(temporary / "secret.txt", results() / "出去.txt");
    fs::create_symlink("../电子货架表.xlsx", results() / "预盘单仓库总和" / "货架链接.xlsx");
    if (tool.empty()) writeResult("\xB1\xED.txt", "gbk");
    answerSaveFolder(rootPath() + "\\处理结果");
    const fs::path archive = results() / (run.盘点文件夹名 + ".zip");

    std::vector<std::string> names;
    for (int round = 1; round <= 3; ++round) {
      ui.logLines.clear();
      ASSERT_EQ(packaging::打包盘点文件(run), StepOutcome::Done) << round;
      EXPECT_TRUE(logged("[WARN] 已跳过指向处理结果文件夹之外的链接: " + rootPath() +
                         "\\处理结果\\出去.txt"));
      if (tool.empty()) {
        EXPECT_TRUE(logged("[WARN] 文件名不是有效的 UTF-8 编码，已改名: " + rootPath() +
                           "\\处理结果\\%B1%ED.txt"));
      }
      const auto lines = readStrictly(archive);
      for (const auto& line : lines) {
        if (line.rfind("SKIP", 0) == 0) GTEST_SKIP() << line;
      }
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "bsdtar ok");
      names.clear();
      for (const auto& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(".zip"), std::string::npos) << "an archive packed: " << line;
        if (line.find('=') != std::string::npos) names.push_back(line.substr(0, line.find('=')));
      }
      EXPECT_NE(std::find(lines.begin(), lines.end(),
                          "预盘单仓库总和/货架链接.xlsx=" + std::string(12, 'x')),
                lines.end());
    }
    std::vector<std::string> expected = {"1、店铺初盘-复查打印表.xls",
                                         "2、复盘单导入做单货号.txt",
                                         "电子货架表.xlsx",
                                         "软件运行日志.txt",
                                         "预盘单仓库总和/货架链接.xlsx",
                                         "预盘单仓库总和/预盘单仓库总和.xls"};
    if (tool.empty()) expected.push_back("%B1%ED.txt");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    fs::remove_all(results());
    fs::create_directories(results() / "预盘单仓库总和");
    fs::remove_all(tools);
    fs::create_directories(tools);
    platform.zip = std::make_unique<platform::ZipArchiver>(platform.files);
  }
}

TEST_F(PackagingStepTest, SizeTexts) {
  const std::pair<std::uintmax_t, const char*> cases[] = {
      {2'500'000, "2.4 MB"}, {2'048, "2.0 KB"}, {900, "900 B"},        {0, "0 B"},
      {1'023, "1023 B"},     {1'024, "1.0 KB"}, {1'048'576, "1.0 MB"}, {1'075, "1.0 KB"},
  };
  for (const auto& [bytes, text] : cases) {
    std::ofstream(driveD / "f.bin").close();
    fs::resize_file(driveD / "f.bin", bytes);
    EXPECT_EQ(packaging::获取文件大小(run, "D:\\f.bin"), text) << bytes;
  }
  EXPECT_EQ(packaging::获取文件大小(run, "D:\\" + run.盘点文件夹名 + "\\处理结果\\"), "文件夹");
  EXPECT_EQ(packaging::获取文件大小(run, "D:\\没有这个文件.zip"), "0 B");
}

}  // namespace
