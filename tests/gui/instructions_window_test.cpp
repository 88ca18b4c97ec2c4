// The instructions window offscreen: size and place, the manual, the keys, printing.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/gui/instructions_window.h"
#include "app/gui/manual_text.h"
#include "app/gui/twips.h"
#include "cli/scripted_user_interface.h"
#include "gui_test_support.h"
#include "platform/error.h"

namespace {

using Instructions = gui::使用说明;

// One call to the printer callback as recordingPrinter stores it: the lines, font and name the
// window passed, so tests can compare what would have been printed.
struct PrintJob {
  QStringList lines;
  QFont font;
  QString name;
};

// Each test gets a fresh fixture: a ScriptedUserInterface whose boxes vector records every message
// box the window raises and whose defaultAnswer picks the reply, plus jobs for prints.
class InstructionsWindowTest : public ::testing::Test {
 protected:
  // The application object is made once for the whole suite, before any window is built.
  static void SetUpTestSuite() { guitest::ensureApplication(); }

  // Keyboard tests need the window active so key clicks reach the focused control; a failed ASSERT
  // here only returns from this helper, so the test continues.
  void showActive(Instructions& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Returns a printer that appends to jobs instead of printing; it captures this, so the window
  // using it must not outlive the fixture.
  Instructions::TextPrinter recordingPrinter() {
    return [this](const QStringList& lines, const QFont& font, const QString& name) {
      jobs.push_back({lines, font, name});
    };
  }

  // Shared by every window a test builds, so boxes accumulates across them unless cleared.
  cli::ScriptedUserInterface ui;
  std::vector<PrintJob> jobs;
};

TEST_F(InstructionsWindowTest, OpensCentredWithTheManualAndTheCaretAtTheStart) {
  Instructions window(ui, "localhost", nullptr, recordingPrinter());
  showActive(window);
  // Expected pixel geometry is computed from the window's own screen resolution, so the checks
  // hold at any DPI the offscreen platform reports.
  const double dpi = gui::screenDpi(&window);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("澜禾-E店通 盘点系统使用说明"));
  EXPECT_EQ(window.frameGeometry().size(), gui::twipsSize(9000, 8500, dpi));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  const QRect screen = window.screen()->geometry();
  // Centred with integer division: a 1920-wide screen and a 600-wide frame give left 660.
  EXPECT_EQ(window.frameGeometry().left(), (screen.width() - window.frameGeometry().width()) / 2);
  EXPECT_EQ(window.frameGeometry().top(), (screen.height() - window.frameGeometry().height()) / 2);

  QPlainTextEdit* text = window.txt说明();
  EXPECT_EQ(text->geometry(), gui::twipsRect(200, 200, 8600, 6900, dpi));
  EXPECT_EQ(window.cmd打印()->geometry(), gui::twipsRect(5800, 7300, 1200, 400, dpi));
  EXPECT_EQ(window.cmd关闭()->geometry(), gui::twipsRect(7200, 7300, 1200, 400, dpi));
  EXPECT_EQ(window.cmd打印()->text(), QString::fromUtf8("打印(&P)"));
  EXPECT_EQ(window.cmd关闭()->text(), QString::fromUtf8("关闭(&C)"));
  EXPECT_EQ(window.cmd打印()->font().family(), QString::fromUtf8("宋体"));
  EXPECT_EQ(text->font().family(), QString("Courier New"));
  EXPECT_EQ(text->font().pointSize(), 10);
  EXPECT_FALSE(text->font().bold());
  EXPECT_TRUE(text->isReadOnly());

  // Line ends in 生成说明内容's text are normalised to \n before the comparison, because the edit's
  // toPlainText is compared with bare newlines.
  QString expected = QString::fromStdString(gui::生成说明内容("localhost"));
  expected.replace("\r\n", "\n");
  EXPECT_EQ(text->toPlainText(), expected);
  EXPECT_EQ(text->textCursor().position(), 0);
  EXPECT_FALSE(text->textCursor().hasSelection());

  // Typing changes nothing; gaining the focus again puts the caret back at the start.
  QTest::keyClicks(text, "abc");
  // The read-only edit ignores the typed characters.
  EXPECT_EQ(text->toPlainText(), expected);
  // The caret shows and moves, and Shift with the arrow keys selects.
  EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  // Shift+Down from position 0 extends a selection, showing keyboard selection works despite
  // read-only.
  QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_TRUE(text->textCursor().hasSelection());
  QTextCursor cursor = text->textCursor();
  // Leaves a caret at 40 with a selection, so the focus change below has something to reset.
  cursor.setPosition(40, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  // Moving focus away and back fires the edit's focus-in, which must put the caret at 0 and drop
  // the selection.
  window.cmd关闭()->setFocus();
  text->setFocus();
  EXPECT_EQ(text->textCursor().position(), 0);
  EXPECT_FALSE(text->textCursor().hasSelection());
}

TEST_F(InstructionsWindowTest, EscapeClosesFromAnyControl) {
  // Indexes 0, 1 and 2 choose the text, print and close controls; each pass builds a new window,
  // so an earlier close cannot hide a later failure.
  for (const int focus : {0, 1, 2}) {
    Instructions window(ui, "localhost", nullptr, recordingPrinter());
    showActive(window);
    // The cast gives the conditional's arms one common pointer type.
    QWidget* target = focus == 0   ? static_cast<QWidget*>(window.txt说明())
                      : focus == 1 ? window.cmd打印()
                                   : window.cmd关闭();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << focus;
  }
  Instructions window(ui, "localhost", nullptr, recordingPrinter());
  showActive(window);
  window.cmd关闭()->click();
  EXPECT_FALSE(window.isVisible());
  // No box was raised by any of the four windows, since all share one ui.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(InstructionsWindowTest, CtrlPAndAltPAskToPrintButCtrlShiftPDoesNot) {
  Instructions window(ui, "localhost", nullptr, recordingPrinter());
  showActive(window);
  // Ctrl+Shift+P and Ctrl+Alt+P must both be ignored; only the exact Ctrl+P asks to print.
  QTest::keyClick(window.txt说明(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(window.txt说明(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(ui.boxes.empty());
  QTest::keyClick(window.txt说明(), Qt::Key_P, Qt::ControlModifier);
  // ASSERT stops the test before boxes[0] is read from an empty vector.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, workbench::MessageIcon::Question);
  EXPECT_EQ(ui.boxes[0].buttons, workbench::MessageButtons::YesNo);
  EXPECT_EQ(ui.boxes[0].title, "打印说明");
  EXPECT_EQ(ui.boxes[0].text, "是否将使用说明发送到打印机？\r\n建议使用A4纸张进行打印。");
  // The access key presses the button (which shows its press for a moment first).
  QTest::keyClick(window.cmd关闭(), Qt::Key_P, Qt::AltModifier);
  // The second box appears only after the delayed click, so the test waits up to 1000 ms rather
  // than checking straight after keyClick.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ui.boxes.size() == 2; }, 1000));
  // Answered No: nothing printed, nothing more shown.
  EXPECT_TRUE(jobs.empty());
  // Declining leaves the window open.
  EXPECT_TRUE(window.isVisible());
}

TEST_F(InstructionsWindowTest, YesPrintsTheWholeManualInCourierNew) {
  // Set before the click so the print question is answered Yes.
  ui.defaultAnswer = workbench::MessageAnswer::Yes;
  Instructions window(ui, "localhost", nullptr, recordingPrinter());
  // The window is never shown; clicking the hidden button still runs the print path.
  window.cmd打印()->click();
  ASSERT_EQ(jobs.size(), 1u);
  const auto manual = gui::生成说明行("localhost");
  // Line counts are checked first so the loop's indexes stay inside jobs[0].lines.
  ASSERT_EQ(jobs[0].lines.size(), static_cast<qsizetype>(manual.size()));
  for (std::size_t i = 0; i < manual.size(); ++i) {
    EXPECT_EQ(jobs[0].lines[static_cast<qsizetype>(i)], QString::fromStdString(manual[i]));
  }
  EXPECT_EQ(jobs[0].font.family(), QString("Courier New"));
  EXPECT_EQ(jobs[0].font.pointSize(), 10);
  // Two boxes: the Yes/No question, then the Information report.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, workbench::MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "打印完成");
  EXPECT_EQ(ui.boxes[1].text, "使用说明已发送到打印机！");
}

TEST_F(InstructionsWindowTest, NoPrinterEndsInThePrintErrorMessage) {
  ui.defaultAnswer = workbench::MessageAnswer::Yes;
  // The program's printer layer on a machine without a printer (and no PDF folder set).
  qunsetenv("STOCKTAKE_PRINT_PDF_DIR");
  // No printer argument: the window uses its default printer.
  Instructions window(ui, "localhost");
  window.cmd打印()->click();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, workbench::MessageIcon::Warning);
  EXPECT_EQ(ui.boxes[1].title, "打印错误");
  EXPECT_EQ(ui.boxes[1].text,
            "打印失败！请检查：\r\n1. 打印机是否连接正常\r\n2. 打印机是否有纸张\r\n"
            "3. 打印机驱动程序是否正常");
  // A printer that fails in the middle of the job is reported the same way.
  ui.boxes.clear();
  // A printer that throws platform::Error; the window must catch it and show the same 打印错误 box.
  Instructions failing(ui, "localhost", nullptr,
                       [](const QStringList&, const QFont&, const QString&) {
                         throw platform::Error(platform::error_number::kPrinterError, "打印机错误");
                       });
  failing.cmd打印()->click();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].title, "打印错误");
}

}  // namespace
