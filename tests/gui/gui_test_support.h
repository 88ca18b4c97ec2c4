#pragma once
// What the window tests share: one QApplication on the offscreen platform, a run with drive
// D:, the desktop and the program's folder in a temporary folder, and a driver that answers
// the modal dialogs a click opens.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "run/platform_services.h"

namespace guitest {

// Creates the application once (offscreen unless a platform is named) with the program's
// font substitutions.
void ensureApplication();

// Types `text` into `widget` key by key (QTest::keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text);

// A temporary folder holding drive D:, the desktop and the program's own folder, and the
// platform services of a run on them with the clock standing at 2025-09-25 14:30:07.
class TestRun {
 public:
  TestRun();
  ~TestRun();
  workbench::PlatformServices& platform() { return *platform_; }
  std::filesystem::path driveD() const { return root_ / "D"; }
  std::filesystem::path desktop() const { return root_ / "desktop"; }
  std::filesystem::path programFolder() const { return root_ / "program"; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<workbench::PlatformServices> platform_;
};

// A message box as it was shown.
struct SeenBox {
  QMessageBox::Icon icon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;  // the one Enter presses
};

// Answers modal dialogs in the order they open. Each handler gets the next new modal widget;
// message boxes are recorded. A modal widget with no handler left is recorded as unexpected
// and rejected, so a test fails instead of hanging.
class DialogDriver {
 public:
  DialogDriver();
  ~DialogDriver();

  // Click this button of the next message box.
  void answer(QMessageBox::StandardButton button);
  // Any other handling of the next modal widget.
  void handle(std::function<void(QWidget*)> handler);

  std::vector<SeenBox> boxes;
  std::vector<QString> unexpected;  // class names of dialogs nobody expected
  bool allHandled() const { return handlers_.empty(); }

 private:
  void poll();
  std::deque<std::function<void(QWidget*)>> handlers_;
  QPointer<QWidget> lastHandled_;
  QTimer timer_;
};

// Stands in for the desktop's opener while it lives: PATH holds only a folder whose
// xdg-open, when there is one, keeps the address it is given and exits with `exitCode`.
// BROWSER and DEFAULT_BROWSER are cleared, so that nothing else is found either.
class FakeOpener {
 public:
  enum class Kind { Missing, Failing, Working };
  explicit FakeOpener(Kind kind);
  ~FakeOpener();
  // The addresses xdg-open was asked to open, in order.
  QStringList opened() const;

 private:
  std::filesystem::path folder_;
  QByteArray savedPath_, savedBrowser_, savedDefaultBrowser_;
};

}  // namespace guitest
