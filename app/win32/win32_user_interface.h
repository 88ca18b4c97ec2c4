#pragma once
// The user-interface seam on the native window: MessageBoxW, the input box, the status line,
// the run log's list, and ShellExecuteW for workbooks, folders and web pages.

#include <windows.h>

#include <string>

#include "app/win32/log_list_view.h"
#include "platform/shell/drive_map.h"
#include "run/user_interface.h"

namespace win32ui {

struct UserInterfaceControls {
  HWND window;
  HWND storeCombo;
  HWND customStoreName;
  HWND status;
  LogListView* logList;
};

class Win32UserInterface : public workbench::UserInterface {
 public:
  Win32UserInterface(UserInterfaceControls controls, const platform::DriveMap& drives,
                     std::string applicationTitle);

  workbench::MessageAnswer messageBox(workbench::MessageIcon icon,
                                      workbench::MessageButtons buttons,
                                      workbench::MessageDefaultButton defaultButton,
                                      const std::string& title, const std::string& text) override;
  using workbench::UserInterface::messageBox;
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

  // The status line's colour, for the window's WM_CTLCOLORSTATIC.
  COLORREF statusColor() const { return statusColor_; }

 private:
  // The window a box belongs to: the instructions window while it is open, else the main one.
  HWND dialogOwner() const;
  std::wstring shownTitle(const std::string& title) const;
  // Opens a host file or folder with the program Windows has for it.
  bool openWithShell(const std::wstring& target) const;

  UserInterfaceControls controls_;
  const platform::DriveMap& drives_;
  std::string applicationTitle_;
  COLORREF statusColor_ = RGB(0, 0, 0);
  ULONGLONG lastRepaint_ = 0;
};

}  // namespace win32ui
