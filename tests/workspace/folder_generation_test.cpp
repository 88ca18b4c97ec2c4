/*
 * Tests step one, which makes a dated stocktake folder on D: from the chosen store name, moves the
 * run log into it and asks whether to add a desktop link. Each test drives the step through the
 * run fixture, then checks the tree on the host folder behind D:, the run's state fields, the log
 * messages, the scripted message boxes and the status line. Failures (empty custom name, no D:, no
 * write access, a refused name, a held workbook) must leave the state empty. An existing folder is
 * asked about: Yes replaces it, No takes it up with its files and log, and Cancel changes nothing.
 */
#include "steps/folder/folder_generation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/app_config.h"
#include "tests/app/run_fixture.h"
#include "workspace/stocktake_paths.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;

const std::string kFolder = "云泽国内出发店 2025-09-25 盘点";
const std::string kRoot = "D:\\" + kFolder;

const std::string kGuidance =
    "文件夹已成功创建在D盘！\r\n\r\n路径: D:\\云泽国内出发店 2025-09-25 "
    "盘点\r\n\r\n【操作指引】\r\n"
    "1. 打开思迅-E店通软件\r\n2. 进入：仓库 → 盘点业务 → 预盘单\r\n3. 将所有预盘单导出到：\r\n"
    "D:\\云泽国内出发店 2025-09-25 盘点\\系统导出\\预盘单\\\r\n\r\n"
    "导出完成后点击\"预盘单合并处理\"按钮";

class FolderGenerationTest : public RunFixture {
 protected:
  // Logging starts in the constructor, so the log already holds its start-up entries before each
  // test calls the step.
  FolderGenerationTest() { run.初始化日志系统(); }

  // The messages of the entries written since the start-up entries.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    // Skips the two start-up entries and cuts each line's stamp and the space after it, leaving
    // "[LEVEL] text".
    for (size_t i = 2; i < ui.logLines.size(); ++i) out.push_back(ui.logLines[i].substr(20));
    return out;
  }
  bool stateIsEmpty() const {
    // Empty means as before any folder: no store, folder name or root, and the log path still the
    // early one.
    return run.门店名称.empty() && run.盘点文件夹名.empty() && run.主文件夹路径.empty() &&
           fs::path(run.日志文件路径) == early();
  }
};

TEST_F(FolderGenerationTest, CreatesTheTreeMovesTheLogAndGuidesTheUser) {
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Done);

  for (const auto sub : workspace::kSubFolders) {
    std::string host(sub);
    // Sub-folder names use backslashes; these become slashes to address the same folder on the
    // host.
    for (auto pos = host.find('\\'); pos != std::string::npos; pos = host.find('\\')) {
      host.replace(pos, 1, "/");
    }
    EXPECT_TRUE(fs::is_directory(driveD / kFolder / host)) << sub;
  }
  // The write check's probe file is removed again once D: has proved writable.
  EXPECT_FALSE(fs::exists(driveD / "test_permission.tmp"));
  EXPECT_EQ(run.门店名称, "云泽国内出发店");
  EXPECT_EQ(run.盘点文件夹名, kFolder);
  EXPECT_EQ(run.主文件夹路径, kRoot);
  EXPECT_EQ(run.日志文件路径, kRoot + "\\处理结果\\软件运行日志.txt");

  // No answer is scripted for the link question, so the log records the link as declined.
  const std::vector<std::string> expected = {
      "[INFO] 开始执行生成盘点文件夹功能",
      "[INFO] 使用预设门店名称: 云泽国内出发店",
      "[INFO] 生成文件夹路径: " + kRoot,
      "[INFO] 创建主文件夹: " + kRoot,
      "[INFO] 创建子文件夹: 系统导出",
      "[INFO] 创建子文件夹: 系统导出\\预盘单",
      "[INFO] 创建子文件夹: 系统导出\\存货盘点单",
      "[INFO] 创建子文件夹: 处理结果",
      "[INFO] 创建子文件夹: 处理结果\\预盘单仓库总和",
      "[INFO] 创建子文件夹: 处理结果\\存货盘点单总和",
      "[INFO] 日志文件路径更新为: " + kRoot + "\\处理结果\\软件运行日志.txt",
      "[INFO] 用户取消创建桌面快捷方式",
      "[SUCCESS] 文件夹创建完成: " + kRoot,
  };
  EXPECT_EQ(messages(), expected);

  // Entries up to the sub-folders stay in the earlier file; the new file starts with the move.
  const auto newLog = crlfLines(driveD / kFolder / "处理结果" / "软件运行日志.txt");
  ASSERT_EQ(newLog.size(), 3u);
  EXPECT_EQ(newLog[0],
            stamp() + " [INFO] 日志文件路径更新为: " + kRoot + "\\处理结果\\软件运行日志.txt");
  // The early file keeps its two start-up entries plus the ten up to the last sub-folder; the new
  // file has only the path change, the declined link and the success entry.
  EXPECT_EQ(crlfLines(early()).size(), 2u + 10u);

  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui.boxes[0].title, "创建快捷方式");
  EXPECT_EQ(ui.boxes[0].text, "文件夹创建成功！是否在桌面创建快捷方式？");
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "创建成功");
  EXPECT_EQ(ui.boxes[1].text, kGuidance);
  EXPECT_EQ(ui.statusText, "成功: 文件夹创建完成: " + kRoot);
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);
  // Declining the link creates no desktop folder at all.
  EXPECT_FALSE(fs::exists(desktop));
}

TEST_F(FolderGenerationTest, CustomStoreNameIsTrimmedOfSpacesOnly) {
  ui.storeCombo = "自定义门店名称";
  // Only spaces are trimmed, and only from both ends; the inner spaces stay in the name.
  ui.customStoreName = "  T2 航站楼 店  ";
  workspace::生成盘点文件夹(run);
  EXPECT_EQ(run.门店名称, "T2 航站楼 店");
  EXPECT_TRUE(fs::is_directory(driveD / "T2 航站楼 店 2025-09-25 盘点" / "系统导出"));
  EXPECT_EQ(messages()[1], "[INFO] 使用自定义门店名称: T2 航站楼 店");
}

TEST_F(FolderGenerationTest, ATypedComboTextIsUsedAsItStands) {
  // A name typed into the combo is not trimmed: its leading space goes into the folder path.
  ui.storeCombo = " 手输店";
  workspace::生成盘点文件夹(run);
  EXPECT_EQ(run.主文件夹路径, "D:\\ 手输店 2025-09-25 盘点");
  EXPECT_EQ(messages()[1], "[INFO] 使用预设门店名称:  手输店");
}

TEST_F(FolderGenerationTest, EmptyCustomNameStopsWithAWarning) {
  ui.storeCombo = "自定义门店名称";
  // A custom name of spaces only counts as empty: a warning, focus moved to the custom field once,
  // and nothing on D:.
  ui.customStoreName = "   ";
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::MissingInput);
  EXPECT_EQ(messages(), (std::vector<std::string>{"[INFO] 开始执行生成盘点文件夹功能",
                                                  "[ERROR] 自定义门店名称为空"}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[0].title, "输入错误");
  EXPECT_EQ(ui.boxes[0].text, "请输入自定义门店名称！");
  EXPECT_EQ(ui.focusCustomStoreNameCount, 1);
  EXPECT_TRUE(fs::is_empty(driveD));
  EXPECT_TRUE(stateIsEmpty());
}

TEST_F(FolderGenerationTest, NoDriveD) {
  // Removing the host folder behind D: makes the drive missing; the step fails before making
  // anything.
  fs::remove_all(driveD);
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Failed);
  EXPECT_EQ(messages().back(), "[ERROR] D盘不存在");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[0].title, "错误");
  EXPECT_EQ(ui.boxes[0].text, "D盘不存在，请检查！");
  EXPECT_FALSE(fs::exists(driveD));
  EXPECT_TRUE(stateIsEmpty());
}

TEST_F(FolderGenerationTest, WriteProbeFailureStops) {
  fs::create_directories(driveD / "test_permission.tmp");  // cannot be opened for output
  // The step stops at the write check, before the main folder is made.
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Failed);
  EXPECT_EQ(messages().back(), "[ERROR] D盘没有写入权限");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[0].title, "权限错误");
  EXPECT_EQ(ui.boxes[0].text,
            "D盘没有写入权限！\r\n请检查：\r\n1. D盘是否可用\r\n2. 是否以管理员身份运行程序\r\n"
            "3. 磁盘空间是否充足");
  EXPECT_FALSE(fs::exists(driveD / kFolder));
}

// A stocktake folder left by an earlier start of the program: exports, a result and its run
// log; "系统导出\存货盘点单" and "处理结果\存货盘点单总和" are missing.
class ExistingStocktakeTest : public FolderGenerationTest {
 protected:
  ExistingStocktakeTest() {
    // Writes each kept file with its parent folders, plus one empty result sub-folder.
    for (const auto& [file, content] : kept) {
      fs::create_directories((root / file).parent_path());
      std::ofstream(root / file, std::ios::binary) << content;
    }
    fs::create_directories(root / "处理结果" / "预盘单仓库总和");
  }
  void expectEveryFileKept() const {
    for (const auto& [file, content] : kept) {
      // Only the start is compared: taking the folder up appends to its log, while the other files
      // must be unchanged.
      EXPECT_EQ(readFile(root / file).substr(0, content.size()), content) << file;
    }
  }

  const fs::path root = driveD / kFolder;
  // The log's earlier content, ending in CRLF, which taking up must append to rather than replace.
  const std::string earlierLog = "2025-09-24 18:00:00 [SUCCESS] 电子货架表生成成功\r\n";
  std::vector<std::pair<fs::path, std::string>> kept = {
      {"系统导出/预盘单/预盘单-PD001.xls", "export"},
      {"系统导出/盘点报表-盘点差异.xls", "report"},
      {"处理结果/电子货架表.xlsx", "shelf table"},
      {"处理结果/软件运行日志.txt", earlierLog},
  };
};

TEST_F(ExistingStocktakeTest, TheQuestionSaysWhatEachAnswerDoesAndDefaultsToKeeping) {
  workspace::生成盘点文件夹(run);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNoCancel);
  // The second button is the default, which for Yes/No/Cancel is No: pressing Enter keeps the
  // files.
  EXPECT_EQ(ui.boxes[0].defaultButton, workbench::MessageDefaultButton::Second);
  EXPECT_EQ(workbench::answerAt(ui.boxes[0].buttons, ui.boxes[0].defaultButton), MessageAnswer::No);
  EXPECT_EQ(ui.boxes[0].title, "确认覆盖");
  EXPECT_EQ(ui.boxes[0].text,
            "文件夹已存在，是否覆盖？\r\n"
            "是：删除整个文件夹（全部导出文件和处理结果），重新创建空文件夹\r\n"
            "否：保留全部文件，接着使用这个文件夹继续盘点\r\n"
            "取消：不做任何更改");
}

// After a restart the run's state is empty; 否 makes the folder the run's own again.
TEST_F(ExistingStocktakeTest, NoTakesTheFolderUpAsItStands) {
  ui.answersByTitle["确认覆盖"] = MessageAnswer::No;
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Done);

  expectEveryFileKept();
  // Taking up makes only the two missing sub-folders, as the log below lists.
  EXPECT_TRUE(fs::is_directory(root / "系统导出" / "存货盘点单"));
  EXPECT_TRUE(fs::is_directory(root / "处理结果" / "存货盘点单总和"));
  EXPECT_EQ(run.门店名称, "云泽国内出发店");
  EXPECT_EQ(run.盘点文件夹名, kFolder);
  EXPECT_EQ(run.主文件夹路径, kRoot);
  EXPECT_EQ(run.日志文件路径, kRoot + "\\处理结果\\软件运行日志.txt");

  const std::vector<std::string> tookUp = {
      "[INFO] 接手现有盘点文件夹: " + kRoot,
      "[INFO] 创建子文件夹: 系统导出\\存货盘点单",
      "[INFO] 创建子文件夹: 处理结果\\存货盘点单总和",
      "[SUCCESS] 接手现有文件夹完成: " + kRoot,
  };
  std::vector<std::string> expected = {
      "[INFO] 开始执行生成盘点文件夹功能",
      "[INFO] 使用预设门店名称: 云泽国内出发店",
      "[INFO] 生成文件夹路径: " + kRoot,
      "[WARN] 文件夹已存在: " + kRoot,
  };
  expected.insert(expected.end(), tookUp.begin(), tookUp.end());
  EXPECT_EQ(messages(), expected);
  // The folder's own log goes on after its earlier lines, from the entry that takes it up.
  std::vector<std::string> continued = {earlierLog.substr(0, earlierLog.size() - 2)};
  for (const auto& entry : tookUp) continued.push_back(stamp() + " " + entry);
  EXPECT_EQ(crlfLines(root / "处理结果" / "软件运行日志.txt"), continued);

  // Nothing was created, so neither the desktop link nor the first exports' guidance is offered.
  EXPECT_EQ(ui.boxes.size(), 1u);
  // The status shows the last success entry without its level, after "成功: ".
  EXPECT_EQ(ui.statusText, "成功: 接手现有文件夹完成: " + kRoot);
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);
}

TEST_F(ExistingStocktakeTest, TakingUpATreeWithoutItsResultsFolderMakesItForTheLog) {
  fs::remove_all(root / "处理结果");
  // The shelf table and the old log went with 处理结果, so they are no longer checked.
  kept.pop_back();
  kept.pop_back();
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Done);
  expectEveryFileKept();
  for (const auto sub : workspace::kSubFolders) {
    std::string host(sub);
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_TRUE(fs::is_directory(root / host)) << sub;
  }
  const auto log = crlfLines(root / "处理结果" / "软件运行日志.txt");
  // Six entries: take-up, 系统导出\存货盘点单, 处理结果, its two sub-folders and success; all are in this file,
  // even the one written before 处理结果 was made again.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], stamp() + " [INFO] 接手现有盘点文件夹: " + kRoot);
  EXPECT_EQ(log[2], stamp() + " [INFO] 创建子文件夹: 处理结果");
}

// 取消 leaves the state as it was, here that of another store's folder made earlier in the run.
TEST_F(ExistingStocktakeTest, CancelStopsAndKeepsTheStateAndTheFiles) {
  ui.storeCombo = "云泽国际到达店";
  // A first run for another store sets the state that Cancel must leave alone.
  ASSERT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Done);
  const std::string otherRoot = run.主文件夹路径;
  ui.storeCombo = "云泽国内出发店";
  ui.boxes.clear();
  ui.answersByTitle["确认覆盖"] = MessageAnswer::Cancel;

  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Cancelled);
  EXPECT_EQ(messages().back(), "[INFO] 用户取消覆盖操作");
  EXPECT_EQ(ui.boxes.size(), 1u);
  expectEveryFileKept();
  EXPECT_FALSE(fs::exists(root / "系统导出" / "存货盘点单"));
  EXPECT_EQ(run.主文件夹路径, otherRoot);
  EXPECT_EQ(run.门店名称, "云泽国际到达店");
  // Cancel adds nothing to the folder's own log, so it still reads exactly as before.
  EXPECT_EQ(readFile(root / "处理结果" / "软件运行日志.txt"), earlierLog);
}

TEST_F(FolderGenerationTest, ExistingFolderReplacedOnYes) {
  fs::create_directories(driveD / kFolder / "系统导出");
  std::ofstream(driveD / kFolder / "系统导出" / "盘点报表-盘点差异.xls") << "data";
  ui.answersByTitle["确认覆盖"] = MessageAnswer::Yes;
  workspace::生成盘点文件夹(run);
  // Entry 4 follows the start, the store name, the path and the "folder exists" warning.
  EXPECT_EQ(messages()[4], "[INFO] 已删除现有文件夹");
  EXPECT_FALSE(fs::exists(driveD / kFolder / "系统导出" / "盘点报表-盘点差异.xls"));
  EXPECT_TRUE(fs::is_directory(driveD / kFolder / "处理结果" / "存货盘点单总和"));
  EXPECT_EQ(run.主文件夹路径, kRoot);
}

TEST_F(FolderGenerationTest, DeleteFailsWhileAWorkbookInsideIsOpen) {
  const fs::path held = driveD / kFolder / "处理结果" / "电子货架表.xlsx";
  fs::create_directories(held.parent_path());
  std::ofstream(held) << "data";
  // A lock file beside the workbook, in the form an office suite writes, marks the workbook as
  // open in another program.
  std::ofstream(held.parent_path() / ".~lock.电子货架表.xlsx#") << "lock";
  std::ofstream(driveD / kFolder / "free.txt") << "free";
  ui.answersByTitle["确认覆盖"] = MessageAnswer::Yes;
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Failed);

  // The step fails after the Yes answer, with the in-use error given as the reason.
  EXPECT_EQ(messages().back().rfind("[ERROR] 删除现有文件夹失败: 文件正被另一个程序使用: ", 0), 0u)
      << messages().back();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[1].title, "删除失败");
  EXPECT_EQ(ui.boxes[1].text,
            "无法删除现有文件夹，可能被其他程序占用。\r\n请关闭所有Excel文件后重试。");
  EXPECT_TRUE(fs::exists(held));                            // what is held stays
  EXPECT_FALSE(fs::exists(driveD / kFolder / "free.txt"));  // the rest is gone
  // The run keeps no folder after the failed replace.
  EXPECT_TRUE(stateIsEmpty());
}

TEST_F(FolderGenerationTest, StoreNameWindowsRefusesFailsAtCreatingTheRoot) {
  // '?' is not allowed in a Windows name, so creating the root fails with the bad file name error.
  ui.storeCombo = "店?";
  EXPECT_EQ(workspace::生成盘点文件夹(run), StepOutcome::Failed);
  EXPECT_EQ(messages().back().rfind("[ERROR] 创建主文件夹失败: 文件名或文件号错误", 0), 0u)
      << messages().back();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[0].title, "创建失败");
  EXPECT_EQ(ui.boxes[0].text.rfind("创建文件夹失败！\r\n错误信息: 文件名或文件号错误", 0), 0u);
  EXPECT_NE(ui.boxes[0].text.find("\r\n请尝试：\r\n1. 以管理员身份运行程序\r\n2. 检查D盘权限\r\n3. "
                                  "检查磁盘空间"),
            std::string::npos);
  // substr(8) drops "[ERROR] ", so the status is "错误: " followed by the logged reason.
  EXPECT_EQ(ui.statusText, messages().back().substr(8).insert(0, "错误: "));
  EXPECT_TRUE(fs::is_empty(driveD));
  EXPECT_TRUE(stateIsEmpty());
}

TEST_F(FolderGenerationTest, RunningAgainForTheSameFolderEndsWithACompleteTree) {
  workspace::生成盘点文件夹(run);
  std::ofstream(driveD / kFolder / "系统导出" / "old.xls") << "old";
  ui.boxes.clear();
  ui.answersByTitle["确认覆盖"] = MessageAnswer::Yes;
  workspace::生成盘点文件夹(run);

  EXPECT_FALSE(fs::exists(driveD / kFolder / "系统导出" / "old.xls"));
  EXPECT_TRUE(fs::is_directory(driveD / kFolder / "处理结果" / "存货盘点单总和"));
  // No warning box means the delete of the earlier tree went through.
  for (const auto& box : ui.boxes) EXPECT_NE(box.icon, MessageIcon::Warning) << box.text;
  EXPECT_EQ(ui.boxes.back().title, "创建成功");
  // The entry written right after the delete had no folder to go to: it went beside the
  // program; the new log file starts again in the re-created tree.
  EXPECT_EQ(crlfLines(appData / "软件运行日志.txt"),
            std::vector<std::string>{stamp() + " [INFO] 已删除现有文件夹"});
  EXPECT_EQ(crlfLines(driveD / kFolder / "处理结果" / "软件运行日志.txt").front(),
            stamp() + " [INFO] 创建主文件夹: " + kRoot);
}

TEST_F(FolderGenerationTest, AnotherStoreLeavesTheEarlierFolderAndSwitchesState) {
  workspace::生成盘点文件夹(run);
  ui.storeCombo = "云泽国际到达店";
  // The clock moves on to the next day, so the second folder carries the new day in its name.
  platform.clock.fixAt({2025, 9, 26, 0, 0, 1});
  workspace::生成盘点文件夹(run);
  // The earlier store's folder stays on D:; only the run's state moves to the new one.
  EXPECT_TRUE(fs::is_directory(driveD / kFolder));
  EXPECT_EQ(run.主文件夹路径, "D:\\云泽国际到达店 2025-09-26 盘点");
  // The old folder's log got the new run's first entries, up to the move.
  EXPECT_EQ(crlfLines(driveD / kFolder / "处理结果" / "软件运行日志.txt").back().substr(20),
            "[INFO] 创建子文件夹: 处理结果\\存货盘点单总和");
}

}  // namespace
