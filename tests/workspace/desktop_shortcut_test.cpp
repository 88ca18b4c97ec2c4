/*
 * Checks the desktop link that step one offers after making the stocktake folder, driven through
 * the run fixture's scripted answers and recorded log lines and boxes. The link file is read back
 * as an INI-style desktop entry, its URL is mapped to the host folder behind D:, and the file must
 * be executable by its owner. Further cases cover one link per folder name, and a link that fails
 * while step one still ends green.
 */
#include "steps/folder/desktop_shortcut.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSettings>
#include <QUrl>
#include <algorithm>

#include "steps/folder/folder_generation.h"
#include "tests/app/run_fixture.h"

namespace {

using workbench::MessageAnswer;
using workbench::MessageIcon;

class DesktopShortcutTest : public RunFixture {
 protected:
  DesktopShortcutTest() {
    run.初始化日志系统();
    // Both questions are answered Yes, so every run offers the link and a rerun for the same
    // folder replaces the earlier folder and link.
    ui.answersByTitle["创建快捷方式"] = MessageAnswer::Yes;
    ui.answersByTitle["确认覆盖"] = MessageAnswer::Yes;
  }
  fs::path linkOf(const std::string& folderName) const {
    return desktop / (folderName + ".desktop");
  }
};

TEST_F(DesktopShortcutTest, StepOneWithYesPlacesALinkThatOpensTheFolder) {
  workspace::生成盘点文件夹(run);
  const std::string folder = "云泽国内出发店 2025-09-25 盘点";
  const fs::path link = linkOf(folder);
  ASSERT_TRUE(fs::exists(link));

  // Read back as a desktop entry by an independent parser.
  QSettings entry(QString::fromStdString(link.string()), QSettings::IniFormat);
  entry.beginGroup("Desktop Entry");
  EXPECT_EQ(entry.value("Type").toString().toStdString(), "Link");
  EXPECT_EQ(entry.value("Name").toString().toStdString(), folder);
  EXPECT_EQ(entry.value("Comment").toString().toStdString(), folder + " - 盘点文件夹");
  EXPECT_EQ(entry.value("Icon").toString().toStdString(), "folder");
  // The URL is a file URL; its local path must be the host folder that D: stands for, not the
  // Windows path.
  const QUrl target(entry.value("URL").toString());
  EXPECT_EQ(target.toLocalFile().toStdString(), (driveD / folder).string());
  struct stat info {};
  ASSERT_EQ(::stat(link.c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR);

  std::vector<std::string> tail;
  // The last four entries; substr(20) drops each line's leading stamp and the space after it.
  for (size_t i = ui.logLines.size() - 4; i < ui.logLines.size(); ++i) {
    tail.push_back(ui.logLines[i].substr(20));
  }
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "[INFO] 用户选择创建桌面快捷方式",
                      "[INFO] 开始创建文件夹快捷方式: D:\\" + folder,
                      "[SUCCESS] 文件夹快捷方式创建成功",
                      "[SUCCESS] 文件夹创建完成: D:\\" + folder,
                  }));
  // Three boxes: the link question, the link result at index 1, and the guidance for the new
  // folder.
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "成功");
  EXPECT_EQ(ui.boxes[1].text, "快捷方式已成功创建到桌面！\r\n点击即可直接打开文件夹。");
  EXPECT_EQ(ui.boxes[2].title, "创建成功");
}

TEST_F(DesktopShortcutTest, OneLinkPerFolderName) {
  workspace::生成盘点文件夹(run);
  workspace::生成盘点文件夹(run);  // same store, same day: replaced
  ui.storeCombo = "云泽国际出发店";
  workspace::生成盘点文件夹(run);
  // Only two names are expected: the rerun overwrote its own link, and the other store added a
  // second one.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(desktop)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"云泽国内出发店 2025-09-25 盘点.desktop",
                                             "云泽国际出发店 2025-09-25 盘点.desktop"}));
}

TEST_F(DesktopShortcutTest, FailureIsReportedAndStepOneStillSucceeds) {
  // A plain file where the desktop folder should be makes writing the link fail with the "file
  // exists" error for that path.
  std::ofstream(desktop) << "not a folder";
  workspace::生成盘点文件夹(run);
  const std::string error = "文件已存在: " + desktop.string();
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Error);
  EXPECT_EQ(ui.boxes[1].title, "错误");
  EXPECT_EQ(ui.boxes[1].text,
            "创建快捷方式失败：\r\n错误: " + error + "\r\n请尝试以管理员身份运行程序。");
  EXPECT_EQ(ui.logLines[ui.logLines.size() - 2].substr(20),
            "[ERROR] 创建文件夹快捷方式失败: " + error);
  EXPECT_EQ(ui.boxes[2].title, "创建成功");
  EXPECT_EQ(ui.statusColor, workbench::kStatusGreen);
}

}  // namespace
