// The seam on real Qt dialogs and widgets: icons, buttons, titles, answers, input box, status
// colours, the log list, the sheet viewer, the desktop's opener.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "app/gui/log_list.h"
#include "app/gui/qt_user_interface.h"
#include "app/gui/sheet_viewer.h"
#include "gui_test_support.h"
#include "platform/spreadsheet/formats/workbook_files.h"

namespace {

// The one sheet viewer open (closed ones are deleted first).
gui::SheetViewer* onlyOpenViewer() {
  // Deferred deletes are delivered before the top-level widgets are scanned, so a viewer closed
  // and scheduled for deletion in an earlier step is really gone and cannot be counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::vector<gui::SheetViewer*> open;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* viewer = qobject_cast<gui::SheetViewer*>(widget);
    if (viewer != nullptr && viewer->isVisible()) open.push_back(viewer);
  }
  // Exactly one visible viewer is expected. With several, the last one found is still returned so
  // the test can go on. With none, the result is nullptr.
  EXPECT_EQ(open.size(), 1u);
  return open.empty() ? nullptr : open.back();
}

// Each test builds a fresh window holding a combo box, a line edit, a status label and a log list,
// plus a QtUserInterface wired to those controls. Its drives come from the test run's platform,
// and "测试程序" is the title a box falls back to when a step gives none.
class QtUserInterfaceTest : public ::testing::Test {
 protected:
  // The application object exists once per suite, before any widget in the fixture is constructed.
  static void SetUpTestSuite() { guitest::ensureApplication(); }

  QtUserInterfaceTest() {
    window.resize(300, 300);
    ui = std::make_unique<gui::QtUserInterface>(
        gui::UserInterfaceControls{&window, &combo, &custom, &status, &list}, run.platform().drives,
        "测试程序");
  }

  // Members are built in declaration order, so run exists when the constructor reads its drives.
  // They are destroyed in reverse, so ui goes first, while the controls it points to are still
  // alive.
  guitest::TestRun run;
  QWidget window;
  // These are children of window but declared after it, so they are destroyed before it. A
  // QObject's destructor takes it out of its parent, so the window never deletes these members
  // itself.
  QComboBox combo{&window};
  QLineEdit custom{&window};
  QLabel status{&window};
  gui::LogList list{&window};
  std::unique_ptr<gui::QtUserInterface> ui;
};

TEST_F(QtUserInterfaceTest, MessageBoxesShowIconButtonsAndTitle) {
  struct Case {
    workbench::MessageIcon icon;
    workbench::MessageButtons buttons;
    std::string title;
    QMessageBox::StandardButton click;
    QMessageBox::Icon shownIcon;
    QMessageBox::StandardButtons shownButtons;
    QString shownTitle;
    workbench::MessageAnswer answer;
  };
  // Each row maps the program's icon and button set to the QMessageBox icon and buttons that must
  // appear, and maps the clicked button back to an answer. Error shows as Critical, and an empty
  // title falls back to the fixture's program name.
  const Case cases[] = {
      {workbench::MessageIcon::Information, workbench::MessageButtons::Ok, "导出完成",
       QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, QString::fromUtf8("导出完成"),
       workbench::MessageAnswer::Ok},
      {workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "", QMessageBox::Ok,
       QMessageBox::Warning, QMessageBox::Ok, QString::fromUtf8("测试程序"),
       workbench::MessageAnswer::Ok},
      {workbench::MessageIcon::Error, workbench::MessageButtons::Ok, "错误", QMessageBox::Ok,
       QMessageBox::Critical, QMessageBox::Ok, QString::fromUtf8("错误"),
       workbench::MessageAnswer::Ok},
      {workbench::MessageIcon::Question, workbench::MessageButtons::YesNo, "确认覆盖",
       QMessageBox::Yes, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QString::fromUtf8("确认覆盖"), workbench::MessageAnswer::Yes},
      {workbench::MessageIcon::Question, workbench::MessageButtons::YesNo, "确认覆盖",
       QMessageBox::No, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QString::fromUtf8("确认覆盖"), workbench::MessageAnswer::No},
      {workbench::MessageIcon::Question, workbench::MessageButtons::YesNoCancel, "",
       QMessageBox::Cancel, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QString::fromUtf8("测试程序"),
       workbench::MessageAnswer::Cancel},
  };
  // A fresh driver per case queues one click and records only this case's box, so index 0 is
  // always the box just shown.
  for (const Case& c : cases) {
    guitest::DialogDriver driver;
    driver.answer(c.click);
    // The text is passed with a CR LF break and must reach the dialog with a bare LF.
    const auto answer = ui->messageBox(c.icon, c.buttons, c.title, "第一行\r\n2. 第二行");
    EXPECT_EQ(answer, c.answer);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].icon, c.shownIcon);
    EXPECT_EQ(driver.boxes[0].buttons, c.shownButtons);
    EXPECT_EQ(driver.boxes[0].title, c.shownTitle);
    EXPECT_EQ(driver.boxes[0].text, QString::fromUtf8("第一行\n2. 第二行"));
  }
}

// A Yes/No question has no Cancel button, yet Escape must still come back as No.
TEST_F(QtUserInterfaceTest, EscapeOnAQuestionAnswersNo) {
  guitest::DialogDriver driver;
  driver.handle([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(
      ui->messageBox(workbench::MessageIcon::Question, workbench::MessageButtons::YesNo, "", "?"),
      workbench::MessageAnswer::No);
}

TEST_F(QtUserInterfaceTest, EnterPressesTheDefaultButton) {
  using workbench::MessageAnswer;
  using workbench::MessageButtons;
  using workbench::MessageDefaultButton;
  // The default is chosen by position within the button set. First, Second and Third pick Yes, No
  // and Cancel in YesNoCancel, and First is Ok when Ok stands alone.
  const struct {
    MessageButtons buttons;
    MessageDefaultButton defaultButton;
    QMessageBox::StandardButton shownDefault;
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::Ok, MessageDefaultButton::First, QMessageBox::Ok, MessageAnswer::Ok},
      {MessageButtons::YesNo, MessageDefaultButton::First, QMessageBox::Yes, MessageAnswer::Yes},
      {MessageButtons::YesNo, MessageDefaultButton::Second, QMessageBox::No, MessageAnswer::No},
      {MessageButtons::YesNoCancel, MessageDefaultButton::First, QMessageBox::Yes,
       MessageAnswer::Yes},
      {MessageButtons::YesNoCancel, MessageDefaultButton::Second, QMessageBox::No,
       MessageAnswer::No},
      {MessageButtons::YesNoCancel, MessageDefaultButton::Third, QMessageBox::Cancel,
       MessageAnswer::Cancel},
  };
  for (const auto& c : cases) {
    guitest::DialogDriver driver;
    // Return presses whatever button the box holds as default, so the answer reveals which one was
    // set. The recorded defaultButton confirms it directly.
    driver.handle([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(ui->messageBox(workbench::MessageIcon::Question, c.buttons, c.defaultButton, "", "?"),
              c.answer);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].defaultButton, c.shownDefault);
  }
}

// The inner scope accepts with replaced text. Its driver ends with the scope, so the second driver
// only sees the cancelled dialog.
TEST_F(QtUserInterfaceTest, InputBoxGivesTheTextOrNothingOnCancel) {
  {
    guitest::DialogDriver driver;
    QString label, proposed, title;
    // The label, proposed text and title are read before the text is replaced and the dialog
    // accepted, so they hold what the dialog was opened with.
    driver.handle([&](QWidget* widget) {
      auto* dialog = qobject_cast<QInputDialog*>(widget);
      // An ASSERT inside the handler only leaves the lambda; the test itself goes on.
      ASSERT_NE(dialog, nullptr);
      label = dialog->labelText();
      proposed = dialog->textValue();
      title = dialog->windowTitle();
      dialog->setTextValue(QString::fromUtf8("C:\\日志备份\\运行日志.txt"));
      dialog->accept();
    });
    EXPECT_EQ(ui->inputBox("请输入导出路径和文件名：\r\n例如：C:\\日志备份\\运行日志.txt",
                           "导出日志", "D:\\a.txt"),
              "C:\\日志备份\\运行日志.txt");
    // The CR LF in the prompt must reach the label as a bare LF.
    EXPECT_EQ(label,
              QString::fromUtf8("请输入导出路径和文件名：\n例如：C:\\日志备份\\运行日志.txt"));
    EXPECT_EQ(proposed, QString("D:\\a.txt"));
    EXPECT_EQ(title, QString::fromUtf8("导出日志"));
  }
  guitest::DialogDriver driver;
  driver.handle([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
  // Rejecting the dialog gives an empty string, not the proposed text.
  EXPECT_EQ(ui->inputBox("?", "", "proposed"), "");
}

// Both dialogs must take the family set on the main window just before. The two queued handlers
// meet the message box and then the input box, in call order.
TEST_F(QtUserInterfaceTest, BoxesShowTheMainWindowsFace) {
  window.setFont(QFont("Noto Sans Mono CJK SC", 9));
  QStringList faces;
  const auto recordFace = [&](QWidget* box) {
    faces << box->font().family();
    // Rejecting each dialog lets the blocking call return.
    qobject_cast<QDialog*>(box)->reject();
  };
  guitest::DialogDriver driver;
  driver.handle(recordFace);
  driver.handle(recordFace);
  ui->messageBox(workbench::MessageIcon::Information, workbench::MessageButtons::Ok, "", "文本");
  ui->inputBox("?", "", "");
  EXPECT_EQ(faces, QStringList({"Noto Sans Mono CJK SC", "Noto Sans Mono CJK SC"}));
}

TEST_F(QtUserInterfaceTest, StatusLineAndLogList) {
  // The colour constant is applied to the label's WindowText palette role: kStatusRed gives pure
  // red (255, 0, 0) and kStatusGreen pure green (0, 255, 0).
  ui->setStatus("错误: 失败", workbench::kStatusRed);
  EXPECT_EQ(status.text(), QString::fromUtf8("错误: 失败"));
  EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  ui->setStatus("成功: 好", workbench::kStatusGreen);
  EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_EQ(status.toolTip(), QString::fromUtf8("成功: 好"));  // a text cut off shows whole here

  // Each append makes the newest row current, so after fifty lines the current row is 49.
  for (int i = 0; i < 50; ++i) ui->appendLogLine("line " + std::to_string(i));
  EXPECT_EQ(list.count(), 50);
  EXPECT_EQ(list.currentRow(), 49);
  EXPECT_EQ(list.line(49), QString("line 49"));
  // The newest line is scrolled into view.
  EXPECT_LE(list.firstVisibleRow(), 49);
  // Row 49 lies in the visible range when firstVisibleRow ≤ 49 < firstVisibleRow +
  // visibleRowCount.
  EXPECT_GT(list.firstVisibleRow() + list.visibleRowCount(), 49);
  ui->clearLogLines();
  EXPECT_EQ(list.count(), 0);
}

TEST_F(QtUserInterfaceTest, AWorkbookHandedToTheUserOpensInTheSheetViewer) {
  spreadsheet::WorkbookModel book(spreadsheet::FileFormat::Xlsx);
  book.addSheet("电子货架表").setValue(1, 1, spreadsheet::CellValue::text("货号"));
  std::filesystem::create_directories(run.driveD() / "店 盘点");
  spreadsheet::saveWorkbookFile(book, spreadsheet::FileFormat::Xlsx,
                                run.driveD() / "店 盘点" / "电子货架表.xlsx", "电子货架表.xlsx");

  ui->showWorkbook("D:\\店 盘点\\电子货架表.xlsx");
  gui::SheetViewer* viewer = onlyOpenViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  // The window title carries the path in the form it was given, not the mapped location.
  EXPECT_TRUE(viewer->windowTitle().contains(QString::fromUtf8("D:\\店 盘点\\电子货架表.xlsx")));
  ASSERT_EQ(viewer->workbook().sheetCount(), 1);
  EXPECT_EQ(viewer->workbook().sheet(0).value(1, 1), spreadsheet::CellValue::text("货号"));
  // In front, within the screen's available area (the test screen is smaller than the
  // viewer's own size).
  EXPECT_TRUE(QTest::qWaitForWindowActive(viewer, 1000));
  // Frame and screen geometry are both in global coordinates, so contains means no part of the
  // frame, title bar included, lies outside the available area.
  const QRect area = viewer->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(viewer->frameGeometry()))
      << "area " << area.width() << "x" << area.height() << ", viewer at "
      << viewer->frameGeometry().x() << "," << viewer->frameGeometry().y() << " "
      << viewer->frameGeometry().width() << "x" << viewer->frameGeometry().height();
  // Closing here leaves no visible viewer for the next test's onlyOpenViewer count.
  viewer->close();
}

TEST_F(QtUserInterfaceTest, AFileShownAgainIsShownAnewInItsOneViewer) {
  const auto file = run.driveD() / "电子货架表.xlsx";
  const auto save = [&](const char* shelf) {
    spreadsheet::WorkbookModel book(spreadsheet::FileFormat::Xlsx);
    book.addSheet("电子货架表").setValue(2, 2, spreadsheet::CellValue::text(shelf));
    book.addSheet("说明").setValue(1, 1, spreadsheet::CellValue::text("x"));
    spreadsheet::saveWorkbookFile(book, spreadsheet::FileFormat::Xlsx, file, "电子货架表.xlsx");
  };
  save("A01");
  ui->showWorkbook("D:\\电子货架表.xlsx");
  gui::SheetViewer* first = onlyOpenViewer();
  ASSERT_NE(first, nullptr);
  // Switching to the second tab and minimising set up state for the second call: the tab choice
  // must survive, and the minimised state must not.
  first->tabs()->setCurrentIndex(1);  // the user looks at the second sheet
  first->showMinimized();
  // Activating the main window takes activation away from the viewer, so the later wait shows the
  // viewer was brought to the front again.
  window.activateWindow();

  save("B02");  // the step run again
  ui->showWorkbook("D:\\电子货架表.xlsx");
  // The same pointer means the file was reloaded into the existing viewer, not opened in a second
  // one.
  EXPECT_EQ(onlyOpenViewer(), first);
  EXPECT_EQ(first->workbook().sheet(0).value(2, 2), spreadsheet::CellValue::text("B02"));
  EXPECT_EQ(first->tabs()->count(), 2);
  EXPECT_EQ(first->tabs()->currentIndex(), 1);
  EXPECT_FALSE(first->isMinimized());
  EXPECT_TRUE(QTest::qWaitForWindowActive(first, 1000));

  // Once closed, the file opens in a viewer of its own again.
  first->close();
  // After closing, the file opens in a new viewer, which reads the saved B02 content.
  ui->showWorkbook("D:\\电子货架表.xlsx");
  gui::SheetViewer* second = onlyOpenViewer();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->workbook().sheet(0).value(2, 2), spreadsheet::CellValue::text("B02"));
  second->close();
}

// Three opener kinds are crossed with a web address and a D: folder. A folder reaches the opener
// as the real directory under the run, while a failure box quotes the address as the step gave it.
TEST_F(QtUserInterfaceTest, WhatTheDesktopCannotOpenIsNamedInABox) {
  using Kind = guitest::FakeOpener::Kind;
  std::filesystem::create_directories(run.driveD() / "盘点数据打包");
  struct Case {
    Kind opener;
    std::string address;  // as a step asks for it
    QString opened;       // what xdg-open is given
    QString boxTitle;     // empty: no box
  };
  // This is the mapped directory the opener must receive for the D: folder cases.
  const QString folder = QString::fromStdString((run.driveD() / "盘点数据打包").string());
  const Case cases[] = {
      {Kind::Working, "http://localhost/pandian/", "http://localhost/pandian/", ""},
      {Kind::Working, "D:\\盘点数据打包", folder, ""},
      {Kind::Failing, "http://localhost/pandian/", "http://localhost/pandian/",
       QString::fromUtf8("无法打开网页")},
      {Kind::Failing, "D:\\盘点数据打包", folder, QString::fromUtf8("无法打开文件夹")},
      {Kind::Missing, "http://localhost/pandian/", "", QString::fromUtf8("无法打开网页")},
      {Kind::Missing, "D:\\盘点数据打包", "", QString::fromUtf8("无法打开文件夹")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + std::to_string(static_cast<int>(c.opener)));
    guitest::FakeOpener opener(c.opener);
    guitest::DialogDriver driver;
    // An Ok is queued only where a box is expected. Any other box counts against allHandled or
    // unexpected, both of which are checked below.
    if (!c.boxTitle.isEmpty()) driver.answer(QMessageBox::Ok);
    ui->openUrl(c.address);
    // With a Missing opener nothing is recorded as opened, yet a box still appears.
    EXPECT_EQ(opener.opened(), c.opened.isEmpty() ? QStringList() : QStringList({c.opened}));
    EXPECT_TRUE(driver.allHandled());
    EXPECT_TRUE(driver.unexpected.empty());
    if (c.boxTitle.isEmpty()) continue;
    ASSERT_EQ(driver.boxes.size(), 1u);
    // Every failure box shows a warning icon, and its title tells web page from folder.
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(driver.boxes[0].title, c.boxTitle);
    // The address in the form the program shows it, on a line of its own.
    EXPECT_TRUE(driver.boxes[0].text.endsWith("\n" + QString::fromStdString(c.address)))
        << driver.boxes[0].text.toStdString();
  }
}

}  // namespace
