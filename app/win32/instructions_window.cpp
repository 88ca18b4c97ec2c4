/*
 * Shows the manual in a modeless dialog made from IDD_INSTRUCTIONS and makes it modal by hand. The
 * owner is disabled, and showInstructions runs its own message loop until the close command sets
 * the state's closed flag. The state lives on that function's stack and reaches the dialog
 * procedure through DWLP_USER. It holds the manual's lines for printing, the printer callback and
 * the fonts. The layout is in twips and is redone on each DPI change. Ctrl+P is caught in the loop
 * before dispatch.
 */
#include "app/win32/instructions_window.h"

#include <vector>

#include "app/gui/manual_text.h"
#include "app/win32/message_loop.h"
#include "app/win32/resource_ids.h"
#include "app/win32/screen_units.h"
#include "platform/shell/win32/wide_text.h"

namespace win32ui {

namespace {

using platform::win32::wideOf;

constexpr int kOuterWidthTwips = 9000;
constexpr int kOuterHeightTwips = 8500;
const char* const kCaption = "澜禾-E店通 盘点系统使用说明";

struct InstructionsState {
  workbench::UserInterface& ui;
  std::vector<std::string> lines;
  ManualPrinter printer;
  // Set by IDCANCEL; the loop in showInstructions ends when it sees it.
  bool closed = false;
  // The manual's face: monospaced, a Chinese character exactly two Latin letters wide, so the
  // boxes of "+", "-" and "|" line up; the buttons in 宋体.
  Font manualFont;
  // Both fonts are kept in the state, which outlives the window, because the controls are given
  // only their handles by WM_SETFONT.
  Font buttonFont;
};

void printManualAsked(HWND window, InstructionsState& state) {
  const auto answer =
      state.ui.messageBox(workbench::MessageIcon::Question, workbench::MessageButtons::YesNo,
                          "打印说明", "是否将使用说明发送到打印机？\r\n建议使用A4纸张进行打印。");
  // Only Yes prints; any other answer returns before the focus is moved.
  if (answer != workbench::MessageAnswer::Yes) return;
  // Any std::exception from the printer becomes the warning box; exceptions of other types are not
  // caught here.
  try {
    state.printer(state.lines, kCaption);
    state.ui.messageBox(workbench::MessageIcon::Information, workbench::MessageButtons::Ok,
                        "打印完成", "使用说明已发送到打印机！");
  } catch (const std::exception&) {
    state.ui.messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "打印错误",
                        "打印失败！请检查：\r\n1. 打印机是否连接正常\r\n2. 打印机是否有纸张\r\n"
                        "3. 打印机驱动程序是否正常");
  }
  // Gives the focus back to the text after the message boxes.
  SetFocus(GetDlgItem(window, IDC_MANUAL_TEXT));
}

// Places the controls in twips at the window's DPI, the outer size centred on its monitor.
void layOut(HWND window, InstructionsState& state) {
  const int dpi = dpiOf(window);
  // The fonts are made anew at the current DPI, so a relayout after a DPI change rescales text as
  // well as positions.
  state.manualFont = namedFont(L"新宋体", 10, dpi);
  state.buttonFont = namedFont(L"宋体", 9, dpi);
  auto place = [&](int id, int left, int top, int width, int height, HFONT font) {
    const RECT at = twipsRect(left, top, width, height, dpi);
    HWND control = GetDlgItem(window, id);
    SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  };
  // At 96 dpi the text box of 8600 by 6900 twips becomes 573 by 460 pixels.
  place(IDC_MANUAL_TEXT, 200, 200, 8600, 6900, state.manualFont.get());
  place(IDC_PRINT_MANUAL, 5800, 7300, 1200, 400, state.buttonFont.get());
  place(IDCANCEL, 7200, 7300, 1200, 400, state.buttonFont.get());

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // Centred on the whole monitor (rcMonitor), taskbar included, not on its work area.
  const RECT& area = monitor.rcMonitor;
  // The outer size includes the frame and title bar: at 96 dpi, 9000 by 8500 twips give 600 by 567
  // pixels.
  const int width = twipsToPixels(kOuterWidthTwips, dpi);
  const int height = twipsToPixels(kOuterHeightTwips, dpi);
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK instructionsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    // TRUE lets the dialog set its default focus; showInstructions moves the focus to the text
    // afterwards.
    return TRUE;
  }
  auto* state = reinterpret_cast<InstructionsState*>(GetWindowLongPtrW(window, DWLP_USER));
  if (state == nullptr) return FALSE;  // the controls being made, before WM_INITDIALOG
  switch (message) {
    case WM_DPICHANGED:
      // The rectangle WM_DPICHANGED proposes is not used; layOut resizes and recentres from the
      // twips.
      layOut(window, *state);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:  // the close button, Esc and the title bar's close
          // Only raises the flag; showInstructions destroys the window once its loop sees it.
          state->closed = true;
          return TRUE;
        case IDC_PRINT_MANUAL:
          printManualAsked(window, *state);
          return TRUE;
        case IDC_MANUAL_TEXT:
          // The caret goes to the start, nothing selected, whenever the text gains the focus
          // (after the dialog's own select-all on Tab).
          if (HIWORD(wParam) == EN_SETFOCUS) {
            // Posted rather than sent, so that it runs after the dialog's own selection when the
            // focus arrives.
            PostMessageW(reinterpret_cast<HWND>(lParam), EM_SETSEL, 0, 0);
          }
          return TRUE;
      }
      break;
  }
  return FALSE;
}

bool isCtrlP(const MSG& message) {
  // GetKeyState gives the keys as of the message being read; bit 0x8000 means held, and Alt must
  // be up.
  return message.message == WM_KEYDOWN && message.wParam == 'P' &&
         (GetKeyState(VK_CONTROL) & 0x8000) != 0 && (GetKeyState(VK_MENU) & 0x8000) == 0;
}

}  // namespace

void showInstructions(HWND owner, workbench::UserInterface& ui, const std::string& webHost,
                      ManualPrinter printer) {
  // The remaining members take their defaults: closed is false, and the fonts stay empty until
  // layOut.
  InstructionsState state{ui, gui::生成说明行(webHost), std::move(printer)};
  HWND window = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INSTRUCTIONS),
                                   owner, instructionsProc, reinterpret_cast<LPARAM>(&state));
  // A failed create returns before the owner has been disabled.
  if (window == nullptr) return;
  SetWindowTextW(window, wideOf(kCaption).c_str());
  SetDlgItemTextW(window, IDC_MANUAL_TEXT, wideOf(gui::生成说明内容(webHost)).c_str());
  layOut(window, state);
  EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  HWND text = GetDlgItem(window, IDC_MANUAL_TEXT);
  SetFocus(text);
  SendMessageW(text, EM_SETSEL, 0, 0);

  MSG message;
  while (!state.closed) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {  // the program quits: the main loop ends it
      // GetMessageW removed the WM_QUIT, so it is posted again for the main loop to see and end
      // on.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // A negative result means GetMessageW failed; the loop then stops as it does on close.
    if (got < 0) break;
    // Ctrl+P prints only when pressed in this window or one of its controls, and the key is then
    // not dispatched.
    if (isCtrlP(message) && GetAncestor(message.hwnd, GA_ROOT) == window) {
      printManualAsked(window, state);
      continue;
    }
    dispatchWindowMessage(message);
  }
  // The owner is enabled again before the window is destroyed, so Windows can activate it rather
  // than another program's window.
  EnableWindow(owner, TRUE);
  DestroyWindow(window);
  SetActiveWindow(owner);
}

}  // namespace win32ui
