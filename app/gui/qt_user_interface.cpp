#include "app/gui/qt_user_interface.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "app/gui/desktop_opener.h"
#include "app/gui/log_list.h"
#include "app/gui/sheet_viewer.h"
#include "app/window_actions.h"
#include "platform/error.h"
#include "platform/shell/drive_map.h"
#include "platform/spreadsheet/api/opened_workbook.h"

namespace gui {

namespace {

constexpr qint64 kRepaintIntervalMs = 200;

QMessageBox::Icon toQtIcon(workbench::MessageIcon icon) {
  switch (icon) {
    case workbench::MessageIcon::Information:
      return QMessageBox::Information;
    case workbench::MessageIcon::Warning:
      return QMessageBox::Warning;
    case workbench::MessageIcon::Error:
      return QMessageBox::Critical;
    case workbench::MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(workbench::MessageButtons buttons) {
  switch (buttons) {
    case workbench::MessageButtons::Ok:
      return QMessageBox::Ok;
    case workbench::MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case workbench::MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtButton(workbench::MessageAnswer answer) {
  switch (answer) {
    case workbench::MessageAnswer::Ok:
      return QMessageBox::Ok;
    case workbench::MessageAnswer::Yes:
      return QMessageBox::Yes;
    case workbench::MessageAnswer::No:
      return QMessageBox::No;
    case workbench::MessageAnswer::Cancel:
      return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

workbench::MessageAnswer fromQtAnswer(int button, workbench::MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Yes:
      return workbench::MessageAnswer::Yes;
    case QMessageBox::No:
      return workbench::MessageAnswer::No;
    case QMessageBox::Cancel:
      return workbench::MessageAnswer::Cancel;
    case QMessageBox::Ok:
      return workbench::MessageAnswer::Ok;
    default:  // closed without a button: what Esc would have answered
      return buttons == workbench::MessageButtons::YesNo ? workbench::MessageAnswer::No
             : buttons == workbench::MessageButtons::Ok  ? workbench::MessageAnswer::Ok
                                                         : workbench::MessageAnswer::Cancel;
  }
}

}  // namespace

QString toDisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  return shown;
}

QtUserInterface::QtUserInterface(UserInterfaceControls controls, const platform::DriveMap& drives,
                                 std::string applicationTitle)
    : controls_(controls), drives_(drives), applicationTitle_(std::move(applicationTitle)) {
  sinceRepaint_.start();
}

QWidget* QtUserInterface::dialogParent() const {
  // A box asked for by the instructions window belongs to it, not to the main window.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return controls_.window;
}

QString QtUserInterface::shownTitle(const std::string& title) const {
  return QString::fromStdString(title.empty() ? applicationTitle_ : title);
}

workbench::MessageAnswer QtUserInterface::messageBox(workbench::MessageIcon icon,
                                                     workbench::MessageButtons buttons,
                                                     workbench::MessageDefaultButton defaultButton,
                                                     const std::string& title,
                                                     const std::string& text) {
  QMessageBox box(toQtIcon(icon), shownTitle(title), toDisplayText(text), toQtButtons(buttons),
                  dialogParent());
  box.setTextFormat(Qt::PlainText);
  box.setFont(controls_.window->font());  // the face of the main window
  box.setDefaultButton(toQtButton(workbench::answerAt(buttons, defaultButton)));
  return fromQtAnswer(box.exec(), buttons);
}

std::string QtUserInterface::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& proposed) {
  QInputDialog dialog(dialogParent());
  dialog.setFont(controls_.window->font());
  dialog.setWindowTitle(shownTitle(title));
  dialog.setLabelText(toDisplayText(prompt));
  dialog.setTextValue(QString::fromStdString(proposed));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

void QtUserInterface::setStatus(const std::string& text, workbench::StatusColor color) {
  QPalette palette = controls_.status->palette();
  palette.setColor(QPalette::WindowText, QColor(color.r, color.g, color.b));
  controls_.status->setPalette(palette);
  controls_.status->setText(QString::fromStdString(text));
  controls_.status->setToolTip(controls_.status->text());  // the whole of a text cut off
}

void QtUserInterface::appendLogLine(const std::string& line) {
  controls_.logList->appendLine(QString::fromStdString(line));
  // A long step yields to the event loop only between its stages; its log entries keep the
  // window painted meanwhile (the entries so far, a window uncovered) a few times a second.
  // Clicks and keys wait for the step's own yields.
  if (sinceRepaint_.hasExpired(kRepaintIntervalMs)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.restart();
  }
}

void QtUserInterface::clearLogLines() {
  controls_.logList->clear();
}

void QtUserInterface::yieldToEventLoop() {
  QCoreApplication::processEvents();
}

std::string QtUserInterface::storeComboText() {
  return controls_.storeCombo->currentText().toStdString();
}

std::string QtUserInterface::customStoreNameText() {
  return controls_.customStoreName->text().toStdString();
}

void QtUserInterface::focusCustomStoreName() {
  controls_.customStoreName->setFocus();
}

void QtUserInterface::showWorkbook(const std::string& windowsPath) {
  std::filesystem::path host;
  try {
    host = drives_.toHost(windowsPath);
  } catch (const platform::Error&) {
    return;  // a path the drive map refuses names nothing that could be shown
  }
  const QString hostPath = QString::fromStdString(host.string());
  try {
    auto book = sheetapp::openWorkbookForViewing(host, windowsPath);
    // A step run again shows its new sheet in the viewer that still shows the old one: one
    // window per file, never a stale copy under a fresh one.
    if (SheetViewer* shown = SheetViewer::findOpen(hostPath)) {
      shown->replaceWorkbook(std::move(book));
      shown->bringToFront();
      shownWorkbook_ = shown;
      return;
    }
    // Its own top-level window: like a workbook handed to the user, it stays open when the
    // main window closes.
    shownWorkbook_ =
        SheetViewer::open(std::move(book), QString::fromStdString(windowsPath), hostPath);
  } catch (const platform::Error&) {
    // A file our reader cannot show is still the user's: the desktop's program opens it.
    if (!openWithDesktop(QUrl::fromLocalFile(hostPath))) {
      app::reportNothingToOpen(*this, app::OpenedThing::File, windowsPath);
    }
  }
}

void QtUserInterface::bringShownWorkbookToFront() {
  if (shownWorkbook_ == nullptr) return;
  // After the event loop has dealt with the closed box, whose window manager gives the main
  // window the focus back.
  QTimer::singleShot(0, shownWorkbook_.data(), [viewer = shownWorkbook_] {
    if (viewer == nullptr) return;
    viewer->raise();
    viewer->activateWindow();
  });
  shownWorkbook_.clear();
}

void QtUserInterface::openUrl(const std::string& url) {
  const QUrl asUrl(QString::fromStdString(url));
  const QString scheme = asUrl.scheme().toLower();
  if (scheme == "http" || scheme == "https") {
    if (!openWithDesktop(asUrl)) {
      app::reportNothingToOpen(*this, app::OpenedThing::WebPage, url);
    }
    return;
  }
  // Anything else is a folder or file in its Windows form.
  bool opened = false;
  try {
    const auto host = drives_.toHost(url);
    opened = openWithDesktop(QUrl::fromLocalFile(QString::fromStdString(host.string())));
  } catch (const platform::Error&) {
  }
  if (!opened) {
    app::reportNothingToOpen(*this, app::OpenedThing::Folder, url);
  }
}

}  // namespace gui
