/*
 * Gives the window tests one QApplication, typed key input, and temporary folders that are removed
 * at the end. TestRun maps drive D: to its own folder and fixes the clock. DialogDriver's timer
 * checks for a new modal widget every 5 ms, records message boxes and hands each widget to the
 * next queued handler. FakeOpener points PATH at a folder whose script logs what it is asked to
 * open, and restores the environment when it ends.
 */
#include "gui_test_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <fstream>
#include <random>

#include "app/gui/fonts.h"

namespace guitest {

void ensureApplication() {
  if (QApplication::instance() != nullptr) return;
  // A platform already named in the environment is kept; otherwise offscreen needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QApplication keeps using argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  gui::installFontSubstitutions();
}

void typeText(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    // Key_unknown with the character as text lets any character, Chinese included, reach the
    // widget as typed text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
  }
}

namespace {

std::filesystem::path newTemporaryFolder(const char* prefix) {
  std::random_device random;
  // Two random numbers make the name, e.g. 123 and 456 give stw-gui-123-456.
  auto folder = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

TestRun::TestRun() {
  root_ = newTemporaryFolder("stw-gui-");
  std::filesystem::create_directories(driveD());
  std::filesystem::create_directories(desktop());
  std::filesystem::create_directories(programFolder());
  platform_ = std::make_unique<workbench::PlatformServices>(
      platform::UserFolders(desktop(), programFolder()));
  platform_->drives.map('D', driveD());
  platform_->drives.setCurrentDrive('D');
  platform_->clock.fixAt({2025, 9, 25, 14, 30, 7});
}

TestRun::~TestRun() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

DialogDriver::DialogDriver() {
  // The timer also fires inside a modal dialog's own event loop, so poll() runs while the dialog
  // is open.
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  timer_.start();
}

DialogDriver::~DialogDriver() {
  timer_.stop();
}

void DialogDriver::answer(QMessageBox::StandardButton button) {
  handle([button](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->button(button) != nullptr) {
      box->button(button)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(widget)) {
      dialog->reject();
    }
  });
}

void DialogDriver::handle(std::function<void(QWidget*)> handler) {
  handlers_.push_back(std::move(handler));
}

void DialogDriver::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // The widget stays modal across many 5 ms ticks; lastHandled_ makes sure each one is handled
  // only once.
  if (modal == nullptr || modal == lastHandled_) return;
  lastHandled_ = modal;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    // Recorded before any handler runs, so unexpected boxes are listed too.
    boxes.push_back({box->icon(), box->windowTitle(), box->text(), box->standardButtons(),
                     box->standardButton(box->defaultButton())});
  }
  // With no handler queued, the widget is recorded as unexpected and rejected.
  if (handlers_.empty()) {
    unexpected.push_back(modal->metaObject()->className());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    return;
  }
  auto handler = std::move(handlers_.front());
  handlers_.pop_front();
  handler(modal);
}

FakeOpener::FakeOpener(Kind kind)
    : folder_(newTemporaryFolder("stw-opener-")),
      savedPath_(qgetenv("PATH")),
      savedBrowser_(qgetenv("BROWSER")),
      savedDefaultBrowser_(qgetenv("DEFAULT_BROWSER")) {
  if (kind != Kind::Missing) {
    const auto script = folder_ / "xdg-open";
    // The script appends its first argument as a line to "opened" and exits with 0 for Working or
    // 3 for Failing.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \""
                          << (folder_ / "opened").string() << "\"\nexit "
                          << (kind == Kind::Working ? 0 : 3) << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  // PATH holds only this folder, so with Missing no xdg-open can be found.
  qputenv("PATH", QByteArray::fromStdString(folder_.string()));
  qunsetenv("BROWSER");
  qunsetenv("DEFAULT_BROWSER");
}

FakeOpener::~FakeOpener() {
  qputenv("PATH", savedPath_);
  if (!savedBrowser_.isEmpty()) qputenv("BROWSER", savedBrowser_);
  if (!savedDefaultBrowser_.isEmpty()) qputenv("DEFAULT_BROWSER", savedDefaultBrowser_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

QStringList FakeOpener::opened() const {
  QStringList lines;
  std::ifstream in(folder_ / "opened");
  // With no "opened" file, the list is empty.
  for (std::string line; std::getline(in, line);) lines << QString::fromStdString(line);
  return lines;
}

}  // namespace guitest
