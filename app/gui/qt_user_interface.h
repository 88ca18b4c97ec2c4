#pragma once
// The user-interface seam on the real window: Qt message and input boxes, the main window's
// status line, log list and store controls, the desktop's opener.

#include <QElapsedTimer>
#include <QPointer>
#include <string>

#include "run/user_interface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class DriveMap;
}

namespace gui {

class LogList;

// The main window's controls the seam works on.
struct UserInterfaceControls {
  QWidget* window = nullptr;
  QComboBox* storeCombo = nullptr;
  QLineEdit* customStoreName = nullptr;
  QLabel* status = nullptr;
  LogList* logList = nullptr;
};

class QtUserInterface : public workbench::UserInterface {
 public:
  QtUserInterface(UserInterfaceControls controls, const platform::DriveMap& drives,
                  std::string applicationTitle);

  using workbench::UserInterface::messageBox;
  workbench::MessageAnswer messageBox(workbench::MessageIcon icon,
                                      workbench::MessageButtons buttons,
                                      workbench::MessageDefaultButton defaultButton,
                                      const std::string& title, const std::string& text) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& proposed) override;
  void setStatus(const std::string& text, workbench::StatusColor color) override;
  void appendLogLine(const std::string& line) override;
  void clearLogLines() override;
  void yieldToEventLoop() override;
  std::string storeComboText() override;
  std::string customStoreNameText() override;
  void focusCustomStoreName() override;
  void showWorkbook(const std::string& windowsPath) override;
  void openUrl(const std::string& url) override;

  // Brings a workbook shown since the last call back in front of the main window, which the
  // boxes a step asks after showing it (they belong to the main window) put on top again.
  void bringShownWorkbookToFront();

 private:
  QWidget* dialogParent() const;
  QString shownTitle(const std::string& title) const;

  UserInterfaceControls controls_;
  const platform::DriveMap& drives_;
  std::string applicationTitle_;
  QElapsedTimer sinceRepaint_;
  QPointer<QWidget> shownWorkbook_;
};

// "\r\n" → "\n": Qt's boxes break lines at "\n" alone.
QString toDisplayText(const std::string& text);

}  // namespace gui
