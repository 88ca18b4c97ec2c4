// Reports on the running program's main window, for the window test under Wine: where a
// control is on the screen (so xdotool can click it), how many lines the run log's list
// holds, and whether the step buttons are enabled.
//
//   stw-window-probe center ID     the control's centre in screen pixels: "X Y"
//   stw-window-probe log-count     the run log's line count
//   stw-window-probe enabled ID    1 or 0
//   stw-window-probe dpi           the window's DPI
//   stw-window-probe box           the open message box of the window: its title, then the
//                                  centre of its default button: "TITLE\nX Y"; nothing if none
//   stw-window-probe takes-input    1 when the main window takes clicks (no modal window over
//                                  it), else 0
//   stw-window-probe close         asks the window to close
// Exit status 1 when the window or the control is not there.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/win32/resource_ids.h"

namespace {

HWND findMainWindow() {
  return FindWindowW(L"StocktakeWorkbenchMainWindow", nullptr);
}

// A dialog box of the program's that is enabled: the one in front (a box over the
// instructions window leaves that one disabled).
HWND findOpenBox(HWND mainWindow) {
  DWORD process = 0;
  GetWindowThreadProcessId(mainWindow, &process);
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    if (owner == process && IsWindowVisible(box) && IsWindowEnabled(box)) return box;
  }
  return nullptr;
}

// The box's default button: the shown one with the default style, else its first shown
// button. (A message box may hold hidden buttons of the kinds it does not show.)
HWND defaultButtonOf(HWND box) {
  HWND first = nullptr;
  HWND button = nullptr;
  while ((button = FindWindowExW(box, button, L"Button", nullptr)) != nullptr) {
    if (!IsWindowVisible(button)) continue;
    if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return button;
    if (first == nullptr) first = button;
  }
  return first;
}

void printUtf8(const wchar_t* text) {
  char utf8[512] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s\n", utf8);
}

void printCentre(HWND control) {
  RECT at{};
  GetWindowRect(control, &at);
  std::printf("%ld %ld\n", (at.left + at.right) / 2L, (at.top + at.bottom) / 2L);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: stw-window-probe center ID|log-count|enabled ID|dpi|box|takes-input|close\n");
    return 2;
  }
  HWND window = findMainWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "no main window\n");
    return 1;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "log-count") == 0) {
    HWND list = GetDlgItem(window, IDC_LOG_LIST);
    if (list == nullptr) return 1;
    std::printf("%ld\n", static_cast<long>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
    return 0;
  }
  if (std::strcmp(command, "dpi") == 0) {
    HDC screen = GetDC(nullptr);
    std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return 0;
  }
  if (std::strcmp(command, "box") == 0) {
    HWND box = findOpenBox(window);
    if (box == nullptr) return 0;
    wchar_t title[256] = {};
    GetWindowTextW(box, title, 256);
    printUtf8(title);
    if (HWND button = defaultButtonOf(box)) printCentre(button);
    return 0;
  }
  if (std::strcmp(command, "takes-input") == 0) {
    std::printf("%d\n", IsWindowEnabled(window) ? 1 : 0);
    return 0;
  }
  if (std::strcmp(command, "close") == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (argc < 3) return 2;
  HWND control = GetDlgItem(window, std::atoi(argv[2]));
  if (control == nullptr) {
    std::fprintf(stderr, "no control %s\n", argv[2]);
    return 1;
  }
  if (std::strcmp(command, "center") == 0) {
    printCentre(control);
    return 0;
  }
  if (std::strcmp(command, "enabled") == 0) {
    std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
    return 0;
  }
  return 2;
}
