// The main window on the offscreen platform: layout from twips, captions of both editions,
// start-up, store selection, step 1 through real message boxes, refused clicks during a step,
// the focus after a step, the log growing with the window, and the steps web page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/gui/log_list.h"
#include "app/gui/main_window.h"
#include "app/gui/sheet_viewer.h"
#include "app/gui/twips.h"
#include "gui_test_support.h"
#include "platform/spreadsheet/formats/workbook_files.h"

using workbench::LogLevel;

namespace {

using guitest::DialogDriver;
using guitest::TestRun;
using Window = gui::澜禾盘点软件;

// Reads in binary and drops one trailing \r per line, so CRLF and LF files compare the same; a
// last line without a newline is kept, and a missing file gives an empty vector.
std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool endsWith(const QString& text, const QString& end) {
  return text.endsWith(end);
}

// Each test builds its windows on its own TestRun, whose platform() and folders the checks read
// back.
class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { guitest::ensureApplication(); }

  // Finds a child by UTF-8 object name; a miss is recorded as a failure but nullptr is still
  // returned, so callers that dereference must check it.
  template <typename T>
  T* control(Window& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Collects every line of the run log's list in row order.
  QStringList logList(Window& window) {
    QStringList lines;
    auto* list = control<gui::LogList>(window, "运行日志记录显示");
    for (int i = 0; i < list->count(); ++i) lines << list->line(i);
    return lines;
  }
  // Chooses an entry from the combo box's list, as a click in the drop-down does.
  void choose(Window& window, int index) {
    auto* combo = control<QComboBox>(window, "门店选择");
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to trigger the window's handling.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  TestRun run;
};

// Expected geometry in twips, relative to the parent named by container.
struct Place {
  const char* name;
  const char* container;  // nullptr: the window
  int left, top, width, height;
};

TEST_F(MainWindowTest, ControlsStandWhereTheTwipsPutThem) {
  Window window(workbench::Edition::Current, run.platform());
  const double dpi = gui::screenDpi(&window);
  // The window's size is 7680 × 10140 twips scaled by the screen's DPI.
  EXPECT_EQ(window.size(), gui::twipsSize(7680, 10140, dpi));
  const Place places[] = {
      {"请选择门店", nullptr, 360, 600, 1455, 375},
      {"门店选择", nullptr, 2040, 600, 2415, 300},
      {"自定义门店名称输入", nullptr, 4800, 600, 2295, 270},
      {"Frame1", nullptr, 120, 1080, 7455, 1935},
      {"Label1", "Frame1", 1200, 1440, 4815, 375},
      {"生成盘点文件夹", nullptr, 360, 1440, 1935, 735},
      {"预盘单合并处理", nullptr, 2760, 1440, 1935, 735},
      {"生成电子货架表", nullptr, 5400, 1440, 1935, 735},
      {"Frame2", nullptr, 120, 3240, 7455, 1815},
      {"Label2", "Frame2", 360, 1200, 6855, 375},
      {"盘点报表盘点差异处理", nullptr, 360, 3600, 1935, 735},
      {"复盘差异处理", nullptr, 2760, 3600, 1935, 735},
      {"盘点结束店铺自查处理", nullptr, 5160, 3600, 1935, 735},
      {"数据打包提示", nullptr, 120, 5280, 7455, 1935},
      {"打包盘点文件", "数据打包提示", 240, 480, 1935, 735},
      {"软件说明", nullptr, 2760, 5760, 1935, 735},
      {"盘点步骤", "数据打包提示", 5040, 480, 1935, 735},
      {"运行日志", nullptr, 120, 7440, 7455, 2535},
      {"StatusLabel", "运行日志", 960, 360, 5415, 375},
      {"运行日志记录显示", "运行日志", 120, 840, 7215, 1500},
  };
  for (const Place& place : places) {
    auto* widget = control<QWidget>(window, place.name);
    ASSERT_NE(widget, nullptr);
    // Direct children of the window have the window's object name 澜禾盘点软件 as their parent.
    const QString container =
        place.container ? QString::fromUtf8(place.container) : QString::fromUtf8("澜禾盘点软件");
    EXPECT_EQ(widget->parentWidget()->objectName(), container) << place.name;
    // Converted at the window's DPI, so the table is checked in pixels.
    const QRect expected = gui::twipsRect(place.left, place.top, place.width, place.height, dpi);
    const QRect actual = widget->geometry();
    EXPECT_EQ(actual.topLeft(), expected.topLeft()) << place.name;
    // Label2 may widen to keep its first line whole (checked by the captions' test).
    if (QString::fromUtf8(place.name) == "Label2") {
      EXPECT_GE(actual.width(), expected.width()) << place.name;
      EXPECT_LE(actual.right(), widget->parentWidget()->contentsRect().right()) << place.name;
    } else {
      EXPECT_EQ(actual.width(), expected.width()) << place.name;
    }
    // Text boxes and wrapped labels may grow downwards to fit their font, never shrink.
    EXPECT_GE(actual.height(), expected.height()) << place.name;
    // Buttons and frames must keep exactly their designed height; only text boxes and wrapped
    // labels may grow.
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QGroupBox*>(widget)) {
      EXPECT_EQ(actual.height(), expected.height()) << place.name;
    }
  }
  // The window's buttons lie above the frames they stand on.
  auto* step1 = control<QWidget>(window, "生成盘点文件夹");
  // Step 1 at (360, 1440) lies inside Frame1's area (120, 1080, 7455 × 1935) yet is the window's
  // child, so childAt returns it only if it is stacked above the frame.
  EXPECT_EQ(window.childAt(step1->geometry().center()), step1);
}

// Pixels are twips × dpi / 1440: 735 twips at 96 dpi give 49, 7680 at 144 give 768.
TEST_F(MainWindowTest, TwipsScaleWithTheScreen) {
  EXPECT_EQ(gui::twipsToPixels(1440, 96), 96);
  EXPECT_EQ(gui::twipsToPixels(735, 96), 49);
  EXPECT_EQ(gui::twipsToPixels(7680, 144), 768);
  // At 120 dpi, 1455 twips are 121.25 pixels and 375 are 31.25; the expected 121 and 31 show the
  // fraction is dropped.
  EXPECT_EQ(gui::twipsRect(360, 600, 1455, 375, 120), QRect(30, 50, 121, 31));
}

TEST_F(MainWindowTest, OnlyTheRunLogGrowsWithTheWindowAndTheWindowKeepsItsDesignedSize) {
  Window window(workbench::Edition::Current, run.platform());
  window.show();
  const QSize designed = gui::twipsSize(7680, 10140, gui::screenDpi(&window));
  // The designed size is the minimum, which is what refuses a smaller window below.
  EXPECT_EQ(window.minimumSize(), designed);
  QMap<QString, QRect> before;
  // Snapshot of every named control's geometry before resizing.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // The window's own controls (Qt names the parts it makes of them "qt_...").
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_")) before[name] = widget->geometry();
  }
  window.resize(designed + QSize(300, 200));
  QCoreApplication::processEvents();
  const QSize grownBy(300, 200);
  // The log frame and its list take the whole growth; the status label only widens; any other name
  // defaults to QSize(0, 0), so it must stay exactly as it was.
  const QMap<QString, QSize> grows = {{QString::fromUtf8("运行日志"), grownBy},
                                      {QString::fromUtf8("运行日志记录显示"), grownBy},
                                      {QString::fromUtf8("StatusLabel"), QSize(300, 0)}};
  for (auto it = before.begin(); it != before.end(); ++it) {
    const QRect now = window.findChild<QWidget*>(it.key())->geometry();
    EXPECT_EQ(now.topLeft(), it.value().topLeft()) << it.key().toStdString();
    EXPECT_EQ(now.size(), it.value().size() + grows.value(it.key(), QSize(0, 0)))
        << it.key().toStdString();
  }
  // Smaller than designed is refused; back at the designed size everything is where it was.
  window.resize(designed - QSize(100, 100));
  // Asking for less than the minimum leaves the window at the designed size.
  EXPECT_EQ(window.size(), designed);
  EXPECT_EQ(control<QWidget>(window, "运行日志记录显示")->geometry(),
            before[QString::fromUtf8("运行日志记录显示")]);
}

// The captions that differ between the two editions.
struct EditionCase {
  workbench::Edition edition;
  const char* step4;
  const char* step5;
  const char* label2Start;
};

class EditionCaptionsTest : public MainWindowTest,
                            public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionCaptionsTest, CaptionsAfterLoad) {
  const EditionCase& edition = GetParam();
  Window window(edition.edition, run.platform());
  // The title and title-bar buttons are the same in both editions.
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("澜禾-E店通盘点软件v1.0"));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());
  // Looks the name up as a button, then a label, then a group box; a name matching none fails the
  // test and yields an empty string.
  auto text = [&](const char* name) {
    if (auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name))) {
      return button->text();
    }
    if (auto* label = window.findChild<QLabel*>(QString::fromUtf8(name))) return label->text();
    if (auto* frame = window.findChild<QGroupBox*>(QString::fromUtf8(name))) {
      return frame->title();
    }
    ADD_FAILURE() << name;
    return QString();
  };
  auto is = [](const char* expected) { return QString::fromUtf8(expected); };
  EXPECT_EQ(text("请选择门店"), is("请选择门店："));
  EXPECT_EQ(text("生成盘点文件夹"), is("1、生成盘点文件夹"));
  EXPECT_EQ(text("预盘单合并处理"), is("2、预盘单合并处理\n(导出文件到预盘单文件夹)"));
  EXPECT_EQ(text("生成电子货架表"), is("3、生成电子货架表\n(导出文件到存货盘点单文件夹)"));
  EXPECT_EQ(text("盘点报表盘点差异处理"), is(edition.step4));
  EXPECT_EQ(text("复盘差异处理"), is(edition.step5));
  EXPECT_EQ(text("盘点结束店铺自查处理"), is("6、盘点结束店铺自查处理"));
  EXPECT_EQ(text("打包盘点文件"), is("7、打包盘点文件\n(将结果文件打包)"));
  EXPECT_EQ(text("软件说明"), is("软件说明"));
  EXPECT_EQ(text("盘点步骤"), is("盘点步骤"));
  EXPECT_EQ(text("Frame1"), is("生成数据"));
  EXPECT_EQ(text("Frame2"), is("表格处理"));
  EXPECT_EQ(text("数据打包提示"), is("打包数据"));
  EXPECT_EQ(text("运行日志"), is("运行日志"));
  EXPECT_EQ(text("Label1"), is("★注意：此处3步骤为后面表格处理所必须依赖的文件"));
  // Label2 is the edition's first sentence, 25 spaces, then the shared second sentence.
  EXPECT_EQ(text("Label2"),
            is(edition.label2Start) + QString(25, ' ') + is("或者只对差异数量较大的进行查找"));

  // The spaces push the second sentence onto the label's second line only while the first
  // sentence fits on the first: in the window's face, at this screen's resolution.
  auto* label2 = control<QLabel>(window, "Label2");
  // The first sentence must fit the label's width at this font and resolution, or the spaces would
  // not wrap where intended.
  EXPECT_LE(label2->fontMetrics().horizontalAdvance(is(edition.label2Start)),
            label2->contentsRect().width());
  // At least two lines tall, so the second sentence has room.
  EXPECT_GE(label2->height(), 2 * label2->fontMetrics().lineSpacing());
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, EditionCaptionsTest,
    ::testing::Values(
        EditionCase{workbench::Edition::Current, "4、盘点报表—盘点差异处理",
                    "5、盘点报表—复盘差异处理",
                    "★注意：第4步———第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量"},
        EditionCase{workbench::Edition::Early, "4、盘点报表盘点差异处理",
                    "5、盘点报表-复盘差异处理",
                    "★注意：第4步/第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量"}));

TEST_F(MainWindowTest, StartUpLogsTheSelectionToTheFileOnly) {
  Window window(workbench::Edition::Current, run.platform());
  auto* combo = control<QComboBox>(window, "门店选择");
  // Five entries, the last being the custom-name choice.
  ASSERT_EQ(combo->count(), 5);
  const char* stores[] = {"云泽国内出发店", "云泽国际出发店", "云泽国际到达店",
                          "贩卖机仓库（国内店）", "自定义门店名称"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(combo->itemText(i), QString::fromUtf8(stores[i]));
  EXPECT_TRUE(combo->isEditable());
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("云泽国内出发店"));

  auto* custom = control<QLineEdit>(window, "自定义门店名称输入");
  EXPECT_TRUE(custom->isHidden());
  EXPECT_FALSE(custom->isEnabled());
  EXPECT_TRUE(custom->text().isEmpty());

  auto* status = control<QLabel>(window, "StatusLabel");
  EXPECT_EQ(status->text(), QString::fromUtf8("请选择门店并点击生成按钮"));
  // The status label starts in blue.
  EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  const QStringList list = logList(window);
  // The list shows only the two start-up entries; the preset selection is written to the file
  // alone.
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0], QString::fromUtf8("2025-09-25 14:30:07 [INFO] 日志系统初始化完成"));
  EXPECT_EQ(list[1], QString::fromUtf8(
                         "2025-09-25 14:30:07 [INFO] 软件启动 - 澜禾-E店通 盘点表格处理管理系统"));
  // The newest entry is the selected row.
  EXPECT_EQ(control<gui::LogList>(window, "运行日志记录显示")->currentRow(), 1);

  const auto file = readLines(run.programFolder() / "处理结果" / "软件运行日志.txt");
  // Three lines: the selection first, then the two entries the list shows.
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0], "2025-09-25 14:30:07 [INFO] 选择预设门店: 云泽国内出发店");
  EXPECT_EQ(QString::fromStdString(file[1]), list[0]);
  EXPECT_EQ(QString::fromStdString(file[2]), list[1]);
}

TEST_F(MainWindowTest, CustomNameBoxFollowsChoicesFromTheList) {
  Window window(workbench::Edition::Current, run.platform());
  window.show();
  window.activateWindow();
  // The window must be active for the custom box to take keyboard focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* custom = control<QLineEdit>(window, "自定义门店名称输入");

  // Index 4 is the custom-name entry.
  choose(window, 4);
  EXPECT_TRUE(custom->isVisible());
  EXPECT_TRUE(custom->isEnabled());
  EXPECT_TRUE(custom->hasFocus());
  EXPECT_EQ(custom->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_TRUE(
      endsWith(logList(window).last(), QString::fromUtf8("[INFO] 选择自定义门店名称，启用输入框")));
  // Spaces around the name are kept as typed in customStoreNameText.
  guitest::typeText(custom, QString::fromUtf8("  机场店 "));
  EXPECT_EQ(window.userInterface().customStoreNameText(), "  机场店 ");

  // Picking a preset hides, disables and empties the custom box.
  choose(window, 1);
  EXPECT_TRUE(custom->isHidden());
  EXPECT_FALSE(custom->isEnabled());
  EXPECT_TRUE(custom->text().isEmpty());
  EXPECT_TRUE(
      endsWith(logList(window).last(), QString::fromUtf8("[INFO] 选择预设门店: 云泽国际出发店")));

  // Choosing custom again does not bring back the earlier text.
  choose(window, 4);
  EXPECT_TRUE(custom->isVisible());
  EXPECT_TRUE(custom->text().isEmpty());
}

TEST_F(MainWindowTest, TypingIntoTheComboBoxIsNoSelection) {
  Window window(workbench::Edition::Current, run.platform());
  window.show();
  auto* combo = control<QComboBox>(window, "门店选择");
  const int entries = logList(window).size();
  combo->lineEdit()->selectAll();
  // Typing the custom entry's text is not a choice from the list: no activated signal, so no log
  // entry and the custom box stays hidden.
  guitest::typeText(combo->lineEdit(), QString::fromUtf8("自定义门店名称"));
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(logList(window).size(), entries);
  EXPECT_TRUE(control<QLineEdit>(window, "自定义门店名称输入")->isHidden());
  EXPECT_EQ(combo->count(), 5);  // nothing typed is added to the list
  // storeComboText still returns what was typed.
  EXPECT_EQ(window.userInterface().storeComboText(), "自定义门店名称");
}

TEST_F(MainWindowTest, StepOneWithEachAnswer) {
  Window window(workbench::Edition::Current, run.platform());
  window.show();
  const auto root = run.driveD() / "云泽国内出发店 2025-09-25 盘点";
  auto* status = control<QLabel>(window, "StatusLabel");

  {  // A new folder; no shortcut.
    // The driver answers the boxes in the order the answers were queued.
    DialogDriver driver;
    // No to the shortcut question, then Ok to the success report.
    driver.answer(QMessageBox::No);
    driver.answer(QMessageBox::Ok);
    QTest::mouseClick(window.stepButton(1), Qt::LeftButton);
    ASSERT_EQ(driver.boxes.size(), 2u);
    EXPECT_EQ(driver.boxes[0].title, QString::fromUtf8("创建快捷方式"));
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(driver.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(driver.boxes[1].title, QString::fromUtf8("创建成功"));
    EXPECT_EQ(driver.boxes[1].icon, QMessageBox::Information);
    EXPECT_TRUE(
        driver.boxes[1].text.startsWith(QString::fromUtf8("文件夹已成功创建在D盘！\n\n路径: ")));
    EXPECT_TRUE(driver.unexpected.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(root / "处理结果" / "存货盘点单总和"));
  EXPECT_EQ(status->text(),
            QString::fromUtf8("成功: 文件夹创建完成: D:\\云泽国内出发店 2025-09-25 盘点"));
  // The status label turns green on success.
  EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_EQ(window.workbench().主文件夹路径, "D:\\云泽国内出发店 2025-09-25 盘点");
  // Declining the shortcut leaves the desktop empty.
  EXPECT_TRUE(std::filesystem::is_empty(run.desktop()));
  // A marker file that shows whether later answers keep or replace the folder.
  std::ofstream(root / "系统导出" / "keep.txt") << "x";

  {  // The folder exists: No takes it up as it stands.
    DialogDriver driver;
    driver.answer(QMessageBox::No);
    window.stepButton(1)->click();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].title, QString::fromUtf8("确认覆盖"));
    EXPECT_TRUE(
        driver.boxes[0].text.startsWith(QString::fromUtf8("文件夹已存在，是否覆盖？\n是：")));
    EXPECT_EQ(driver.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No is the default button, which the restart test relies on.
    EXPECT_EQ(driver.boxes[0].defaultButton, QMessageBox::No);
    EXPECT_TRUE(endsWith(logList(window).last(),
                         QString::fromUtf8("[SUCCESS] 接手现有文件夹完成: D:\\云泽国内出发店 "
                                           "2025-09-25 盘点")));
  }
  // No kept the folder's contents.
  EXPECT_TRUE(std::filesystem::exists(root / "系统导出" / "keep.txt"));

  {  // Cancel stops.
    DialogDriver driver;
    driver.answer(QMessageBox::Cancel);
    window.stepButton(1)->click();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_TRUE(endsWith(logList(window).last(), QString::fromUtf8("[INFO] 用户取消覆盖操作")));
  }
  // Cancel left the folder as it was.
  EXPECT_TRUE(std::filesystem::exists(root / "系统导出" / "keep.txt"));

  {  // Yes replaces it, and the shortcut is made.
    // Four answers in order: replace Yes, shortcut Yes, the shortcut's Ok, the success Ok.
    DialogDriver driver;
    driver.answer(QMessageBox::Yes);
    driver.answer(QMessageBox::Yes);
    driver.answer(QMessageBox::Ok);  // the shortcut's own report
    driver.answer(QMessageBox::Ok);
    window.stepButton(1)->click();
    ASSERT_EQ(driver.boxes.size(), 4u);
    EXPECT_EQ(driver.boxes[1].title, QString::fromUtf8("创建快捷方式"));
    EXPECT_EQ(driver.boxes[3].title, QString::fromUtf8("创建成功"));
    EXPECT_TRUE(driver.unexpected.empty());
  }
  // The marker is gone, so Yes replaced the folder; the desktop now holds the shortcut.
  EXPECT_FALSE(std::filesystem::exists(root / "系统导出" / "keep.txt"));
  EXPECT_FALSE(std::filesystem::is_empty(run.desktop()));
  // The log file now lives in the day's folder.
  const auto log = readLines(root / "处理结果" / "软件运行日志.txt");
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("[INFO] 用户选择创建桌面快捷方式") != std::string::npos;
  }));
}

// After a restart the window's state is empty and the day's folder is on disk: Enter on
// step 1's question keeps the folder and makes it the run's own, Escape leaves it alone.
TEST_F(MainWindowTest, AfterARestartEnterTakesTheStocktakeUp) {
  const auto root = run.driveD() / "云泽国内出发店 2025-09-25 盘点";
  const auto kept = root / "系统导出" / "盘点报表-盘点差异.xls";
  // Builds the day's folder with one file before the window exists, as after a restart.
  std::filesystem::create_directories(kept.parent_path());
  std::ofstream(kept) << "export";
  const struct {
    workbench::Edition edition;
    Qt::Key key;
    std::string folderAfter;
  } cases[] = {
      {workbench::Edition::Current, Qt::Key_Return, "D:\\云泽国内出发店 2025-09-25 盘点"},
      {workbench::Edition::Early, Qt::Key_Return, "D:\\云泽国内出发店 2025-09-25 盘点"},
      {workbench::Edition::Current, Qt::Key_Escape, ""},
      {workbench::Edition::Early, Qt::Key_Escape, ""},
  };
  // Enter and Escape in each edition.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "edition " << static_cast<int>(c.edition) << ", key " << c.key);
    Window window(c.edition, run.platform());
    window.show();
    DialogDriver driver;
    // A key is sent instead of a chosen button, so the box's default and escape buttons decide.
    driver.handle([&](QWidget* box) { QTest::keyClick(box, c.key); });
    window.stepButton(1)->click();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].title, QString::fromUtf8("确认覆盖"));
    EXPECT_TRUE(driver.unexpected.empty());
    // The exported file is untouched in every case.
    EXPECT_EQ(readLines(kept), std::vector<std::string>{"export"});
    // Escape leaves 主文件夹路径 empty.
    EXPECT_EQ(window.workbench().主文件夹路径, c.folderAfter);
  }
}

TEST_F(MainWindowTest, CustomNameMissingPutsTheFocusIntoTheBox) {
  Window window(workbench::Edition::Early, run.platform());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  choose(window, 4);
  // The focus starts on step 2, so the check below shows it was moved into the custom box.
  window.stepButton(2)->setFocus();
  DialogDriver driver;
  driver.answer(QMessageBox::Ok);
  window.stepButton(1)->click();
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].title, QString::fromUtf8("输入错误"));
  EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Warning);
  // Once the window is active again, the focus lies in the custom box.
  auto* custom = control<QLineEdit>(window, "自定义门店名称输入");
  // focusWidget already names the custom box before the window is active again.
  EXPECT_EQ(window.focusWidget(), custom);
  window.activateWindow();
  // Waits up to 1000 ms for the reactivated window to give the box real focus.
  EXPECT_TRUE(QTest::qWaitFor([&] { return custom->hasFocus(); }, 1000));
  EXPECT_EQ(control<QLabel>(window, "StatusLabel")->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
}

TEST_F(MainWindowTest, ClicksDuringAStepAreRefusedAndCloseWaitsForIt) {
  // Counts runs per step number; index 0 is unused.
  int runs[8] = {};
  bool release = false;
  std::vector<app::StepEntry> steps;
  for (int number = 1; number <= 7; ++number) {
    const std::string name = "步骤" + std::to_string(number);
    // number is captured by value so each action knows its own step; step 2 keeps yielding to the
    // event loop until release is set.
    steps.push_back({number, name, name, name, [&, number](workbench::Workbench& run) {
                       ++runs[number];
                       while (number == 2 && !release) run.ui().yieldToEventLoop();
                       return workbench::StepOutcome::Done;
                     }});
  }
  Window window(workbench::Edition::Current, run.platform(), nullptr,
                [&](int number) { return &steps[number - 1]; });
  window.show();
  // While step 2 waits in the event loop, clicks on it and on step 3 arrive, then a close.
  QTimer::singleShot(20, [&] {
    EXPECT_TRUE(window.stepRunning());
    // The window shows it is busy: the wait cursor, and step buttons that look disabled.
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    for (int number = 1; number <= 7; ++number)
      EXPECT_FALSE(window.stepButton(number)->isEnabled());
    QTest::mouseClick(window.stepButton(2), Qt::LeftButton);
    QTest::mouseClick(window.stepButton(3), Qt::LeftButton);
    // The close is refused while the step runs.
    window.close();
    EXPECT_TRUE(window.isVisible());
    // The user learns why the window stays.
    EXPECT_EQ(control<QLabel>(window, "StatusLabel")->text(),
              QString::fromUtf8("正在执行步骤，请稍候：步骤完成后窗口将自动关闭"));
    // Lets step 2 return after the refused clicks and close.
    release = true;
  });
  // Returns only after step 2 ends, since the step runs inside the click's handling.
  QTest::mouseClick(window.stepButton(2), Qt::LeftButton);
  EXPECT_EQ(runs[2], 1);
  // Refused clicks are dropped, not queued: step 3 never ran.
  EXPECT_EQ(runs[3], 0);
  EXPECT_FALSE(window.stepRunning());
  // The close refused during the step is carried out when it ends.
  EXPECT_FALSE(window.isVisible());  // the close asked for during the step
  EXPECT_NE(window.cursor().shape(), Qt::WaitCursor);
  for (int number = 1; number <= 7; ++number) EXPECT_TRUE(window.stepButton(number)->isEnabled());
}

TEST_F(MainWindowTest, AfterAStepTheFocusIsBackOnItsButton) {
  // Step 4 asks a question at its end, as the print sheets' steps do; step 7 asks nothing.
  std::vector<app::StepEntry> steps;
  for (int number = 1; number <= 7; ++number) {
    const std::string name = "步骤" + std::to_string(number);
    // Step 4 raises a Yes/No box at its end; the other steps return at once.
    steps.push_back({number, name, name, name, [number](workbench::Workbench& run) {
                       if (number == 4) {
                         run.ui().messageBox(workbench::MessageIcon::Question,
                                             workbench::MessageButtons::YesNo, "",
                                             "是否立即打印？");
                       }
                       return workbench::StepOutcome::Done;
                     }});
  }
  Window window(workbench::Edition::Current, run.platform(), nullptr,
                [&](int number) { return &steps[number - 1]; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (int number : {4, 7}) {
    DialogDriver driver;
    // Step 4's question is answered No; step 7 raises no box.
    if (number == 4) driver.answer(QMessageBox::No);
    QTest::mouseClick(window.stepButton(number), Qt::LeftButton);
    // Every queued answer was used and no box went unanswered.
    EXPECT_TRUE(driver.allHandled());
    // Enter now runs the step again rather than opening the manual.
    EXPECT_EQ(window.focusWidget(), window.stepButton(number)) << number;
  }
}

TEST_F(MainWindowTest, ALongStepThatDoesNotYieldStillKeepsTheWindowPainted) {
  // Step 1 logs for 800 ms without yielding; a timer (as a repaint is) still gets its turn
  // meanwhile and finds the entries written so far.
  std::vector<app::StepEntry> steps;
  steps.push_back({1, "步骤1", "步骤1", "步骤1", [](workbench::Workbench& run) {
                     QElapsedTimer clock;
                     clock.start();
                     // Logs an entry about every 2 ms for 800 ms without yielding.
                     for (int i = 0; !clock.hasExpired(800); ++i) {
                       run.写入日志(LogLevel::Info, "条目 " + std::to_string(i));
                       QThread::msleep(2);
                     }
                     return workbench::StepOutcome::Done;
                   }});
  Window window(workbench::Edition::Current, run.platform(), nullptr,
                [&](int number) { return number == 1 ? &steps[0] : nullptr; });
  window.show();
  bool ranDuringStep = false;
  int entriesSeen = 0;
  // Fires 50 ms into the step; it can only run if events are processed while the step logs.
  QTimer::singleShot(50, [&] {
    ranDuringStep = window.stepRunning();
    entriesSeen = logList(window).size();
  });
  QTest::mouseClick(window.stepButton(1), Qt::LeftButton);
  EXPECT_TRUE(ranDuringStep);
  // The list already holds entries written during the step.
  EXPECT_GT(entriesSeen, 2);  // more than the two start-up entries
}

TEST_F(MainWindowTest, AWorkbookShownByAStepStaysInFrontOfTheBoxesItAsksAfterwards) {
  // As step 3 does: the finished table handed to the user, then a box of the main window.
  spreadsheet::WorkbookModel book(spreadsheet::FileFormat::Xlsx);
  book.addSheet("电子货架表").setValue(1, 1, spreadsheet::CellValue::text("货号"));
  spreadsheet::saveWorkbookFile(book, spreadsheet::FileFormat::Xlsx,
                                run.driveD() / "电子货架表.xlsx", "电子货架表.xlsx");
  std::vector<app::StepEntry> steps;
  steps.push_back({3, "步骤3", "步骤3", "步骤3", [](workbench::Workbench& run) {
                     run.ui().showWorkbook("D:\\电子货架表.xlsx");
                     run.ui().messageBox(workbench::MessageIcon::Information,
                                         workbench::MessageButtons::Ok, "生成成功", "完成");
                     return workbench::StepOutcome::Done;
                   }});
  Window window(workbench::Edition::Current, run.platform(), nullptr,
                [&](int number) { return number == 3 ? &steps[0] : nullptr; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
  DialogDriver driver;
  driver.answer(QMessageBox::Ok);
  // The step shows the workbook, then raises its box.
  QTest::mouseClick(window.stepButton(3), Qt::LeftButton);
  ASSERT_EQ(driver.boxes.size(), 1u);

  gui::SheetViewer* viewer = nullptr;
  // The viewer is a separate top-level window, found by type.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<gui::SheetViewer*>(widget)) viewer = found;
  }
  ASSERT_NE(viewer, nullptr);
  // The viewer, not the main window, is active after the box closes.
  EXPECT_TRUE(QTest::qWaitForWindowActive(viewer, 1000));
  // Closed so the top-level viewer does not remain for later tests.
  viewer->close();
}

TEST_F(MainWindowTest, StepsButtonOpensTheConfiguredPage) {
  // Records the pages the window asks to open instead of opening them.
  guitest::FakeOpener opener(guitest::FakeOpener::Kind::Working);
  Window window(workbench::Edition::Current, run.platform());
  const int entries = logList(window).size();
  DialogDriver driver;
  // The first click uses the host from this variable; after it is removed the second falls back to
  // localhost with the same path.
  qputenv("STOCKTAKE_STEPS_HOST", "pandian.example:8080");
  control<QPushButton>(window, "盘点步骤")->click();
  qunsetenv("STOCKTAKE_STEPS_HOST");
  control<QPushButton>(window, "盘点步骤")->click();
  // Opening the page writes no log entry and raises no box.
  EXPECT_EQ(logList(window).size(), entries);  // nothing is logged
  EXPECT_TRUE(driver.boxes.empty());
  EXPECT_EQ(opener.opened(),
            QStringList({"http://pandian.example:8080/pandian/", "http://localhost/pandian/"}));
}

TEST_F(MainWindowTest, InstructionsButtonShowsTheManualModally) {
  Window window(workbench::Edition::Current, run.platform());
  window.show();
  DialogDriver driver;
  QString title;
  bool mainWindowBlocked = false;
  // Runs while the dialog is shown; it records its title and modality, then closes it with Escape.
  driver.handle([&](QWidget* dialog) {
    title = dialog->windowTitle();
    mainWindowBlocked = QApplication::activeModalWidget() == dialog && dialog->isModal();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  // Returns only after Escape closes the modal dialog.
  control<QPushButton>(window, "软件说明")->click();
  EXPECT_EQ(title, QString::fromUtf8("澜禾-E店通 盘点系统使用说明"));
  EXPECT_TRUE(mainWindowBlocked);
  EXPECT_TRUE(driver.allHandled());
}

}  // namespace
