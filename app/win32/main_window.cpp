#include "app/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "app/step_registry.h"
#include "app/win32/instructions_window.h"
#include "app/win32/resource_ids.h"
#include "app/window_actions.h"
#include "platform/error.h"
#include "platform/shell/win32/wide_text.h"
#include "run/app_config.h"
#include "workspace/preset_stores.h"

namespace win32ui {

using app::ControlKind;
using platform::win32::utf8Of;
using platform::win32::wideOf;

namespace {

constexpr const wchar_t* kWindowClass = L"StocktakeWorkbenchMainWindow";
// The controls' face: the desktop's own, 9 points, as a Chinese system dialog shows it.
constexpr int kFontPoints = 9;
// Sizable, no maximise. The frames paint their inside as the window's background does, as
// in a dialog: the window does not clip its children.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;

// Captions keep their lines apart by "\n"; Windows' controls by CR LF.
std::wstring windowsLines(const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : wideOf(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  return wide;
}

// The edition note breaks its line where its run of spaces is: a label of Windows wraps
// Chinese text anywhere, so the line break is said outright.
std::wstring editionNoteText(workbench::Edition edition) {
  std::string caption = app::editionNoteCaption(edition);
  const auto spaces = caption.find("  ");
  if (spaces != std::string::npos) {
    caption.replace(spaces, caption.find_first_not_of(' ', spaces) - spaces, "\n");
  }
  return windowsLines(caption);
}

// Where a container's controls start, in twips from the client area.
POINT containerOrigin(const char* container) {
  POINT origin{0, 0};
  while (container != nullptr) {
    const auto controls = app::windowControls();
    const auto found = std::find_if(controls.begin(), controls.end(), [&](const app::Control& c) {
      return std::string_view(c.name) == container;
    });
    if (found == controls.end()) break;
    origin.x += found->left;
    origin.y += found->top;
    container = found->container;
  }
  return origin;
}

// The whole of a container, in twips from the client area; the window's designed client area
// for nullptr.
RECT containerTwips(const char* container) {
  if (container == nullptr) return {0, 0, app::kClientWidthTwips, app::kClientHeightTwips};
  for (const app::Control& control : app::windowControls()) {
    if (std::string_view(control.name) != container) continue;
    const POINT origin = containerOrigin(control.container);
    return {origin.x + control.left, origin.y + control.top,
            origin.x + control.left + control.width, origin.y + control.top + control.height};
  }
  return {0, 0, app::kClientWidthTwips, app::kClientHeightTwips};
}

std::wstring windowText(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A label grows to show every line of its caption (the CJK faces are taller than the font the
// sizes were made for), its top-left corner staying. A label whose caption has lines of its
// own also widens, within its container, until its first line fits, so that Windows does not
// break that line early.
void fitLabel(HWND label, RECT& at, int containerRight) {
  const std::wstring text = windowText(label);
  HDC dc = GetDC(label);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  if (const auto lineEnd = text.find(L"\r\n"); lineEnd != std::wstring::npos) {
    SIZE first{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(lineEnd), &first);
    at.right = std::max<LONG>(at.right, std::min<LONG>(at.left + first.cx + 2, containerRight));
  }
  RECT needed{0, 0, at.right - at.left, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  at.bottom = std::max<LONG>(at.bottom, at.top + needed.bottom);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
}

RECT twipsOf(const char* container, int left, int top, int width, int height) {
  const POINT origin = containerOrigin(container);
  return {origin.x + left, origin.y + top, origin.x + left + width, origin.y + top + height};
}

HMENU idOf(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

MainWindow::MainWindow(workbench::Edition edition, workbench::PlatformServices& platform)
    : edition_(edition), platform_(platform) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass,
                            wideOf(app::kMainWindowCaption).c_str(), kWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, this);
  dpi_ = dpiOf(window_);
  font_ = systemUiFont(kFontPoints, dpi_);
  createControls();
  // The outer size that gives the designed client area.
  RECT outer{0, 0, twipsToPixels(app::kClientWidthTwips, dpi_),
             twipsToPixels(app::kClientHeightTwips, dpi_)};
  AdjustWindowRectEx(&outer, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  layOut();

  ui_ = std::make_unique<Win32UserInterface>(
      UserInterfaceControls{window_, 门店选择_, 自定义门店名称输入_, statusLabel_,
                            运行日志记录显示_.get()},
      platform_.drives, workbench::applicationTitle());
  workbench_ = std::make_unique<workbench::Workbench>(*ui_, platform_, edition_);
  窗体加载();
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

HWND MainWindow::createControl(const app::Control& control, int id) {
  const std::wstring caption = control.kind == ControlKind::EditionNote ? editionNoteText(edition_)
                               : control.caption != nullptr ? windowsLines(control.caption)
                                                            : std::wstring();
  const wchar_t* windowClass = WC_STATICW;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD extended = 0;
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::EditionNote:
      style |= SS_LEFT;
      break;
    case ControlKind::StatusLine:
      style |= SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOPREFIX;
      break;
    case ControlKind::ComboBox:
      windowClass = WC_COMBOBOXW;
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
      break;
    case ControlKind::TextBox:
      windowClass = WC_EDITW;
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      extended = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Frame:
      windowClass = WC_BUTTONW;
      style |= BS_GROUPBOX;
      break;
    case ControlKind::Button:
      windowClass = WC_BUTTONW;
      style |= BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;
      break;
    case ControlKind::ListBox:
      运行日志记录显示_ = std::make_unique<LogListView>(window_, id);
      return 运行日志记录显示_->handle();
  }
  return CreateWindowExW(extended, windowClass, caption.c_str(), style, 0, 0, 0, 0, window_,
                         idOf(id), GetModuleHandleW(nullptr), nullptr);
}

void MainWindow::createControls() {
  int id = IDC_FIRST_LAYOUT_CONTROL;
  for (const app::Control& control : app::windowControls()) {
    const RECT twips =
        twipsOf(control.container, control.left, control.top, control.width, control.height);
    HWND handle = createControl(control, id++);
    controls_.push_back(
        {handle, twips, control.growth, control.kind, containerTwips(control.container)});
    const std::string_view name = control.name;
    if (name == "门店选择") 门店选择_ = handle;
    if (name == "自定义门店名称输入") 自定义门店名称输入_ = handle;
    if (name == "StatusLabel") statusLabel_ = handle;
    if (name == "软件说明") 软件说明_ = handle;
    if (name == "盘点步骤") 盘点步骤_ = handle;
    // The step buttons of this part of the window, in the keyboard's order after it.
    for (const app::StepEntry& step : app::allSteps()) {
      if (std::string_view(step.button.after) != name) continue;
      const auto& at = step.button;
      HWND button = CreateWindowExW(
          0, WC_BUTTONW, windowsLines(step.captionFor(edition_)).c_str(),
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0, 0, 0, 0, window_,
          idOf(IDC_STEP_BUTTON_BASE + step.number), GetModuleHandleW(nullptr), nullptr);
      controls_.push_back({button, twipsOf(at.container, at.left, at.top, at.width, at.height),
                           app::Growth::None, ControlKind::Button, containerTwips(at.container)});
      stepButtons_[step.number] = button;
    }
  }
  setFontOfChildren(window_, font_.get());
}

void MainWindow::layOut() {
  // The designed size in pixels; what the user adds beyond it goes to the growing controls.
  RECT client{};
  GetClientRect(window_, &client);
  const int extraWidth = std::max(0L, client.right - twipsToPixels(app::kClientWidthTwips, dpi_));
  const int extraHeight =
      std::max(0L, client.bottom - twipsToPixels(app::kClientHeightTwips, dpi_));
  for (const PlacedControl& control : controls_) {
    RECT at =
        twipsRect(control.twips.left, control.twips.top, control.twips.right - control.twips.left,
                  control.twips.bottom - control.twips.top, dpi_);
    if (control.growth != app::Growth::None) at.right += extraWidth;
    if (control.growth == app::Growth::WiderAndTaller) at.bottom += extraHeight;
    // A drop-down's height is its list's: room for the preset stores.
    if (control.handle == 门店选择_) at.bottom = at.top + twipsToPixels(4000, dpi_);
    if (control.kind == ControlKind::Label || control.kind == ControlKind::EditionNote) {
      // Inside the frame's border line.
      fitLabel(control.handle, at, twipsToPixels(control.containerTwips.right - 60, dpi_));
    }
    SetWindowPos(control.handle, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  运行日志记录显示_->fitColumn();
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY && self != nullptr) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  // Until the run is there, the controls being made need only the default handling.
  if (self == nullptr || self->workbench_ == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      if (运行日志记录显示_->onNotify(*reinterpret_cast<NMHDR*>(lParam))) return 0;
      break;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (reinterpret_cast<HWND>(lParam) == statusLabel_ && ui_ != nullptr) {
        SetTextColor(dc, ui_->statusColor());
      }
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
      // While a step runs the window shows that it is working whenever the step yields.
      if (runningStep_ != 0) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_GETMINMAXINFO: {
      RECT outer{0, 0, twipsToPixels(app::kClientWidthTwips, dpi_),
                 twipsToPixels(app::kClientHeightTwips, dpi_)};
      AdjustWindowRectEx(&outer, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
      return 0;
    }
    case WM_SIZE:
      layOut();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: the twips laid out again, the fonts made anew.
      dpi_ = HIWORD(wParam);
      font_ = systemUiFont(kFontPoints, dpi_);
      setFontOfChildren(window_, font_.get());
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      layOut();
      return 0;
    }
    case WM_CLOSE:
      // Closing while a step waits in the event loop would pull the window from under it: the
      // window closes as soon as the step has finished.
      if (runningStep_ != 0) {
        closeRequested_ = true;
        ui_->setStatus(app::kClosesAfterStep, workbench::kStatusBlue);
        return 0;
      }
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onCommand(int id, int code) {
  if (id > IDC_STEP_BUTTON_BASE && id <= IDC_STEP_BUTTON_BASE + app::lastStepNumber()) {
    if (code == BN_CLICKED) 运行步骤(id - IDC_STEP_BUTTON_BASE);
    return;
  }
  HWND control = GetDlgItem(window_, id);
  if (control == 门店选择_ && code == CBN_SELCHANGE) {
    门店选择_Click();
  } else if (control == 软件说明_ && code == BN_CLICKED) {
    // The manual's columns are measured with ICU: without it the window says why, and stays.
    try {
      showInstructions(window_, *ui_, workbench::stepsPageHost());
    } catch (const platform::Error& error) {
      ui_->messageBox(workbench::MessageIcon::Error, workbench::MessageButtons::Ok, "",
                      error.description());
    }
  } else if (control == 盘点步骤_ && code == BN_CLICKED) {
    ui_->openUrl(workbench::stepsPageUrl());
  }
}

void MainWindow::窗体加载() {
  for (const auto store : workspace::kPresetStores) {
    SendMessageW(门店选择_, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(wideOf(std::string(store)).c_str()));
  }
  // Choosing the first entry from code counts as a choice: its entry reaches only the log
  // file, as the log list is bound afterwards.
  SendMessageW(门店选择_, CB_SETCURSEL, 0, 0);
  门店选择_Click();
  ui_->setStatus(app::kReadyStatus, workbench::kStatusBlue);
  setCustomStoreNameActive(false);
  workbench_->初始化日志系统();
  运行日志记录显示_->show();
}

void MainWindow::setCustomStoreNameActive(bool active) {
  EnableWindow(自定义门店名称输入_, active);
  ShowWindow(自定义门店名称输入_, active ? SW_SHOW : SW_HIDE);
}

void MainWindow::门店选择_Click() {
  // The chosen entry's text: the edit part shows it only after this notification.
  const auto index = SendMessageW(门店选择_, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  std::wstring entry(
      static_cast<std::size_t>(SendMessageW(门店选择_, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  entry.resize(static_cast<std::size_t>(
      SendMessageW(门店选择_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()))));
  SetWindowTextW(门店选择_, entry.c_str());
  const bool custom = app::logStoreChoice(*workbench_, utf8Of(entry));
  setCustomStoreNameActive(custom);
  if (custom) {
    ui_->focusCustomStoreName();
  } else {
    SetWindowTextW(自定义门店名称输入_, L"");
  }
}

void MainWindow::运行步骤(int number) {
  // A step yields to the event loop between its stages; a click meanwhile is not run inside
  // it, so no step ever runs twice at once or over another.
  if (runningStep_ != 0) {
    MessageBeep(MB_OK);
    return;
  }
  const app::StepEntry* step = app::stepOrNotBuiltBox(app::findStep(number), number, *ui_);
  if (step == nullptr) return;
  runningStep_ = number;
  showBusy(true);
  // Disabling the buttons moved the focus on to the next control that could take it.
  const HWND focusWhileBusy = GetFocus();
  app::runStepLoggingEscapes(*step, *workbench_);
  运行日志记录显示_->show();
  showBusy(false);
  runningStep_ = 0;
  // Unless the step put the focus somewhere itself, it goes back to the step's button.
  if (GetFocus() == focusWhileBusy || GetFocus() == nullptr) SetFocus(stepButtons_[number]);
  if (closeRequested_) DestroyWindow(window_);
}

void MainWindow::showBusy(bool busy) {
  for (const auto& [number, button] : stepButtons_) EnableWindow(button, !busy);
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace win32ui
