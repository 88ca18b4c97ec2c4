/*
 * Checks how the run's log spreads each entry: to the window's list once it is bound, to a CR LF
 * log file whose place follows the stocktake folder, and to the status line for errors and
 * successes. RunFixture's fixed clock gives every entry the same stamp, so lines compare whole.
 * Failures of the file or the list, clearing the list and exporting the file are checked too.
 */
#include <gtest/gtest.h>

#include "run_fixture.h"

using workbench::LogLevel;

namespace {

using workbench::MessageIcon;

class RunLogTest : public RunFixture {};

// An entry written before 初始化日志系统 reaches the file but not the list: the list shows the two
// start-up entries, the file all three.
TEST_F(RunLogTest, StartUpWritesBothEntriesToListAndFileBesideTheProgram) {
  ASSERT_FALSE(fs::exists(appData / "处理结果"));
  run.写入日志(LogLevel::Info, "选择预设门店: 云泽国内出发店");  // before the list is bound
  run.初始化日志系统();

  EXPECT_EQ(ui.logLines, (std::vector<std::string>{
                             stamp() + " [INFO] 日志系统初始化完成",
                             stamp() + " [INFO] 软件启动 - 澜禾-E店通 盘点表格处理管理系统",
                         }));
  EXPECT_EQ(crlfLines(early()), (std::vector<std::string>{
                                    stamp() + " [INFO] 选择预设门店: 云泽国内出发店",
                                    stamp() + " [INFO] 日志系统初始化完成",
                                    stamp() + " [INFO] 软件启动 - 澜禾-E店通 盘点表格处理管理系统",
                                }));
  // Until a stocktake folder is set, the log lives in 处理结果 under the per-user data folder, which
  // the first entry creates.
  EXPECT_EQ(fs::path(run.日志文件路径), appData / "处理结果" / "软件运行日志.txt");
}

TEST_F(RunLogTest, OnlyErrorAndSuccessEntriesRewriteTheStatusLine) {
  run.初始化日志系统();
  ui.setStatus("正在处理", workbench::kStatusBlue);
  run.写入日志(LogLevel::Warn, "w");
  run.写入日志(LogLevel::Debug, "d");
  EXPECT_EQ(ui.statusText, "正在处理");

  run.写入日志(LogLevel::Error, "坏了");
  EXPECT_EQ(ui.statusText, "错误: 坏了");
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
  run.写入日志(LogLevel::Info, "继续");
  // Info leaves the red error caption standing; the Success entry below replaces it.
  EXPECT_EQ(ui.statusText, "错误: 坏了");
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);

  run.写入日志(LogLevel::Success, "好了");
  EXPECT_EQ(ui.statusText, "成功: 好了");
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);

  EXPECT_EQ(ui.logLines.back(), stamp() + " [SUCCESS] 好了");
}

TEST_F(RunLogTest, FollowsTheStocktakeFolderAndFallsBackWhenItIsGone) {
  run.初始化日志系统();
  fs::create_directories(driveD / "店 2025-09-25 盘点");
  // Setting 主文件夹路径 is enough to move the log: the next entry goes to 处理结果 inside that folder, and
  // 日志文件路径 follows.
  run.主文件夹路径 = "D:\\店 2025-09-25 盘点";
  const fs::path inTree = driveD / "店 2025-09-25 盘点" / "处理结果" / "软件运行日志.txt";

  run.写入日志(LogLevel::Info, "一");  // rule 2 creates 处理结果 in the stocktake folder
  EXPECT_EQ(run.日志文件路径, "D:\\店 2025-09-25 盘点\\处理结果\\软件运行日志.txt");
  EXPECT_EQ(crlfLines(inTree), std::vector<std::string>{stamp() + " [INFO] 一"});

  fs::remove_all(inTree.parent_path());  // the user removes 处理结果
  run.写入日志(LogLevel::Info, "二");
  // The next entry recreates 处理结果 and starts a fresh file holding just that entry.
  EXPECT_EQ(crlfLines(inTree), std::vector<std::string>{stamp() + " [INFO] 二"});

  fs::remove_all(driveD / "店 2025-09-25 盘点");  // the whole stocktake folder is gone
  run.写入日志(LogLevel::Info, "三");
  // With the stocktake folder itself gone, the entry falls back to the root of the per-user data
  // folder, not its 处理结果, and quietly: no caption and no box.
  EXPECT_EQ(crlfLines(appData / "软件运行日志.txt"),
            std::vector<std::string>{stamp() + " [INFO] 三"});
  EXPECT_EQ(ui.statusText, "");  // nothing reported
  EXPECT_EQ(ui.boxes.size(), 0u);

  fs::create_directories(driveD / "店 2025-09-25 盘点");  // the cause is gone: back into the tree
  run.写入日志(LogLevel::Info, "四");
  EXPECT_EQ(crlfLines(inTree), std::vector<std::string>{stamp() + " [INFO] 四"});
  // Two start-up entries plus the four written here: every entry reached the list whichever file
  // took it.
  EXPECT_EQ(ui.logLines.size(), 6u);
}

// The lock file beside the log makes the file refuse the entry; the list still gets it, the file
// keeps its two start-up lines and no box is shown.
TEST_F(RunLogTest, AnEntryTheFileRefusesIsStillListed) {
  run.初始化日志系统();
  // A spreadsheet program holds the log file open.
  std::ofstream(appData / "处理结果" / ".~lock.软件运行日志.txt#") << "lock";
  run.写入日志(LogLevel::Info, "只在列表里");
  EXPECT_EQ(ui.logLines.back(), stamp() + " [INFO] 只在列表里");
  EXPECT_EQ(crlfLines(early()).size(), 2u);
  EXPECT_EQ(ui.boxes.size(), 0u);
}

struct FailingListUserInterface : cli::ScriptedUserInterface {
  void appendLogLine(const std::string&) override { throw std::runtime_error("列表已满"); }
};

TEST(RunLogListFailure, SetsTheStatusLineAndSkipsTheFile) {
  const fs::path temporary = makeTemporaryFolder();
  fs::create_directories(temporary / "appdata");
  workbench::PlatformServices platform{
      platform::UserFolders(temporary / "Desktop", temporary / "appdata")};
  FailingListUserInterface ui;
  workbench::Workbench run(ui, platform);
  // Binding the list by its flag alone, without 初始化日志系统, so the entry goes straight to the
  // throwing list.
  run.日志列表已绑定 = true;
  run.写入日志(LogLevel::Success, "不会写入");
  // The list's exception message becomes a red caption in place of the Success one, and the file
  // is not written.
  EXPECT_EQ(ui.statusText, "日志记录错误: 列表已满");
  EXPECT_EQ(ui.statusColor, workbench::kStatusRed);
  EXPECT_FALSE(fs::exists(temporary / "appdata" / "处理结果" / "软件运行日志.txt"));
  fs::remove_all(temporary);
}

// Worked count: the file holds both start-up entries, x and the clearing entry, four lines in all.
TEST_F(RunLogTest, ClearingTheListLeavesOnlyItsOwnEntry) {
  run.初始化日志系统();
  run.写入日志(LogLevel::Info, "x");
  run.清空日志显示();
  EXPECT_EQ(ui.logLines, std::vector<std::string>{stamp() + " [INFO] 日志显示已清空"});
  EXPECT_EQ(crlfLines(early()).size(), 4u);  // the file keeps everything
}

TEST_F(RunLogTest, ExportCreatesOneMissingLevelAndCopiesTheFile) {
  run.初始化日志系统();
  ui.inputsByTitle["导出日志"] = "D:\\日志备份\\运行日志.txt";
  run.导出日志文件();

  ASSERT_EQ(ui.inputs.size(), 1u);
  EXPECT_EQ(ui.inputs[0].prompt, "请输入导出路径和文件名：\r\n例如：C:\\日志备份\\运行日志.txt");
  EXPECT_EQ(ui.inputs[0].proposed, run.日志文件路径);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[0].title, "导出完成");
  EXPECT_EQ(ui.boxes[0].text, "日志文件导出成功！");
  EXPECT_EQ(ui.logLines.back(), stamp() + " [INFO] 日志文件已导出到: D:\\日志备份\\运行日志.txt");
  // The copy was taken before the export entry was written.
  EXPECT_EQ(crlfLines(driveD / "日志备份" / "运行日志.txt").size(), 2u);
}

TEST_F(RunLogTest, ExportFailuresAndCancel) {
  run.初始化日志系统();
  run.导出日志文件();  // no answer scripted: Cancel
  EXPECT_TRUE(ui.boxes.empty());

  // A target whose parent folder is missing is refused with that folder named in the error box;
  // the export creates no folders and logs nothing.
  ui.inputsByTitle["导出日志"] = "D:\\一\\二\\运行日志.txt";
  run.导出日志文件();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[0].title, "错误");
  EXPECT_EQ(ui.boxes[0].text, "导出日志文件时出错: 路径未找到: D:\\一\\二");
  EXPECT_FALSE(fs::exists(driveD / "一"));
  EXPECT_EQ(ui.logLines.size(), 2u);  // nothing logged

  // A log path that names no file gives a warning box rather than an error.
  run.日志文件路径 = "D:\\没有\\软件运行日志.txt";
  ui.inputsByTitle["导出日志"] = "D:\\运行日志.txt";
  // Only the export is tried here: no entry may move the log path before it.
  run.导出日志文件();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[1].title, "导出失败");
  EXPECT_EQ(ui.boxes[1].text, "日志文件不存在，无法导出。");
}

}  // namespace
