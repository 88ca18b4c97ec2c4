/*
 * Shows the built-in manual in a dialog laid out by twips, with a read-only text box and print and
 * close buttons. The constructor lays out the controls, loads the text, sets the title and centres
 * the window. After it is shown, the window is resized again once the window manager's frame is
 * known, so that the outer size, frame included, matches the design. Printing first asks through
 * the user-interface boxes, then hands the lines to the printer function and reports whether it
 * succeeded.
 */
#include "app/gui/instructions_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>

#include "app/gui/manual_text.h"
#include "app/gui/twips.h"
#include "platform/error.h"
#include "platform/printing/text_printing.h"

namespace gui {

namespace {

// The outer size of the window, frame included; fitOuterSize() subtracts the frame from it.
constexpr int kOuterWidthTwips = 9000;
constexpr int kOuterHeightTwips = 8500;
const char* const kCaption = "澜禾-E店通 盘点系统使用说明";

QFont manualFont() {
  // At startup this family is mapped to a mono CJK face, in which a Chinese character is two Latin
  // characters wide.
  QFont font("Courier New", 10);
  font.setBold(false);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

void moveCaretToStart(QPlainTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  cursor.movePosition(QTextCursor::Start);
  edit->setTextCursor(cursor);
}

}  // namespace

void 说明文本框::focusInEvent(QFocusEvent* event) {
  // The base handler runs first, so the caret move comes after whatever it does to the cursor.
  QPlainTextEdit::focusInEvent(event);
  moveCaretToStart(this);
}

使用说明::使用说明(workbench::UserInterface& ui, const std::string& webHost, QWidget* parent,
                   TextPrinter printer)
    : QDialog(parent),
      ui_(ui),
      printer_(printer ? std::move(printer) : TextPrinter(printing::printText)),
      text_(new 说明文本框(this)),
      print_(new QPushButton(this)),
      close_(new QPushButton(this)) {
  setObjectName("使用说明");
  text_->setObjectName("txt说明");
  print_->setObjectName("cmd打印");
  close_->setObjectName("cmd关闭");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  // Closing only hides the dialog; its owner, such as a local run through exec(), destroys it.
  setAttribute(Qt::WA_DeleteOnClose, false);

  设置界面布局();
  加载说明内容(webHost);
  setWindowTitle(QString::fromUtf8(kCaption));
  // Before the window is shown, frameGeometry() has no frame yet, so this centres the bare window;
  // fitOuterSize() centres it again once the frame is known.
  居中显示窗口();

  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(print_, &QPushButton::clicked, this, &使用说明::打印说明);
  // Whichever control has the focus: Esc closes, Ctrl+P (Ctrl alone) prints.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QDialog::reject);
  auto* ctrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  ctrlP->setContext(Qt::WindowShortcut);
  connect(ctrlP, &QShortcut::activated, this, &使用说明::打印说明);
}

void 使用说明::设置界面布局() {
  const double dpi = screenDpi(this);
  resize(twipsSize(kOuterWidthTwips, kOuterHeightTwips, dpi));

  text_->setGeometry(twipsRect(200, 200, 8600, 6900, dpi));
  text_->setFont(manualFont());
  text_->setReadOnly(true);
  // Read-only, yet with a caret: the user scrolls and selects with the keyboard too.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));

  const QFont buttonFont("宋体", QApplication::font().pointSize());
  print_->setGeometry(twipsRect(5800, 7300, 1200, 400, dpi));
  print_->setText("打印(&P)");
  print_->setFont(buttonFont);
  close_->setGeometry(twipsRect(7200, 7300, 1200, 400, dpi));
  close_->setText("关闭(&C)");
  close_->setFont(buttonFont);
  // Neither button becomes the default button that Enter would press.
  print_->setAutoDefault(false);
  close_->setAutoDefault(false);
}

void 使用说明::加载说明内容(const std::string& webHost) {
  // The widget keeps lines apart by its own separator; the manual's CR LF is its file form.
  QString text = QString::fromStdString(生成说明内容(webHost));
  text.replace("\r\n", "\n");
  text_->setPlainText(text);
  moveCaretToStart(text_);
  // The focus lands in the text box, whose focusInEvent puts the caret at the start again.
  text_->setFocus();
}

void 使用说明::居中显示窗口() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the window stays where Qt put it.
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize outer = frameGeometry().size();
  move(area.x() + (area.width() - outer.width()) / 2,
       area.y() + (area.height() - outer.height()) / 2);
}

void 使用说明::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fitOuterSize();
}

void 使用说明::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // The window manager adds its frame after the window is shown: the outer size is fitted
  // again once the frame is known.
  if (isVisible()) fitOuterSize();
}

void 使用说明::fitOuterSize() {
  // The size is the outer size, frame included; the frame is known only once shown.
  const QSize frame = frameGeometry().size() - size();
  const QSize outer = twipsSize(kOuterWidthTwips, kOuterHeightTwips, screenDpi(this));
  // With no frame yet there is nothing to fit. Once the size already matches, the move made by
  // centring calls back here and stops. For example, an outer size of 600×567 with an 8×31 frame
  // sets the size to 592×536.
  if (frame != QSize(0, 0) && size() != outer - frame) {
    resize(outer - frame);
    居中显示窗口();
  }
}

void 使用说明::打印说明() {
  const workbench::MessageAnswer answer =
      ui_.messageBox(workbench::MessageIcon::Question, workbench::MessageButtons::YesNo, "打印说明",
                     "是否将使用说明发送到打印机？\r\n建议使用A4纸张进行打印。");
  if (answer != workbench::MessageAnswer::Yes) return;
  try {
    QStringList lines = text_->toPlainText().split('\n');
    // "a\nb\n" splits into a, b and an empty last item, which is dropped so that no extra blank
    // line is printed.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line break
    printer_(lines, manualFont(), windowTitle());
    ui_.messageBox(workbench::MessageIcon::Information, workbench::MessageButtons::Ok, "打印完成",
                   "使用说明已发送到打印机！");
  } catch (const std::exception&) {
    ui_.messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "打印错误",
                   "打印失败！请检查：\r\n1. 打印机是否连接正常\r\n2. 打印机是否有纸张\r\n"
                   "3. 打印机驱动程序是否正常");
  }
}

}  // namespace gui
