#pragma once
// The main window as native Windows controls: store choice, the seven step buttons, the
// instructions and steps-page buttons, and the run log (status line and list), placed in twips
// from the layout table and the list of steps. It owns the run (workbench::Workbench).

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "app/layout/window_layout.h"
#include "app/win32/log_list_view.h"
#include "app/win32/screen_units.h"
#include "app/win32/win32_user_interface.h"
#include "run/workbench.h"

namespace win32ui {

class MainWindow {
 public:
  MainWindow(workbench::Edition edition, workbench::PlatformServices& platform);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  // A control and where it stands, in twips from the window's client area.
  struct PlacedControl {
    HWND handle;
    RECT twips;
    app::Growth growth;
    app::ControlKind kind;
    RECT containerTwips;  // the frame it stands on, or the client area
  };

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  HWND createControl(const app::Control& control, int id);
  void layOut();
  void onCommand(int id, int code);
  void 窗体加载();
  void 门店选择_Click();
  void 运行步骤(int number);
  void showBusy(bool busy);
  void setCustomStoreNameActive(bool active);

  workbench::Edition edition_;
  workbench::PlatformServices& platform_;
  HWND window_ = nullptr;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  Font font_;
  std::vector<PlacedControl> controls_;
  std::map<int, HWND> stepButtons_;  // by step number
  HWND 门店选择_ = nullptr;
  HWND 自定义门店名称输入_ = nullptr;
  HWND statusLabel_ = nullptr;
  HWND 软件说明_ = nullptr;
  HWND 盘点步骤_ = nullptr;
  std::unique_ptr<LogListView> 运行日志记录显示_;
  std::unique_ptr<Win32UserInterface> ui_;
  std::unique_ptr<workbench::Workbench> workbench_;
  int runningStep_ = 0;
  bool closeRequested_ = false;
};

}  // namespace win32ui
