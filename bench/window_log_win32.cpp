// Appends entries to the native window's run-log list (a virtual list view in a shown window)
// and prints the time per entry (median of 500 entries) once the list holds 100, 1,000, 10,000
// and 100,000 entries: the entry alone (the list shows it when the window next repaints, as in
// a step), and the entry shown and the list repainted at once. Windows only (under Wine here).
//
//   bench_window_log_win32

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/win32/log_list_view.h"

namespace {

constexpr int kSamples = 500;
win32ui::LogListView* shownList = nullptr;

LRESULT CALLBACK benchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && shownList != nullptr &&
      shownList->onNotify(*reinterpret_cast<NMHDR*>(lParam))) {
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

double medianMicroseconds(const std::function<void()>& entry) {
  std::vector<double> times;
  for (int i = 0; i < kSamples; ++i) {
    const auto start = std::chrono::steady_clock::now();
    entry();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[kSamples / 2];
}

std::string logLine(std::size_t number) {
  return "2025-09-25 10:00:00 [INFO] 处理文件: D:\\盘点\\预盘单\\第" + std::to_string(number) +
         "号货架.xls";
}

}  // namespace

int main() {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = benchWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BenchLogWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"BenchLogWindow", L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 520, 160,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  win32ui::LogListView list(window, 1);
  shownList = &list;
  SetWindowPos(list.handle(), nullptr, 10, 10, 480, 100, SWP_NOZORDER);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  std::printf("%10s %18s %26s\n", "entries", "entry (µs)", "entry + repaint (µs)");
  for (const std::size_t size : {100u, 1000u, 10000u, 100000u}) {
    while (list.count() < size) list.append(logLine(list.count()));
    const double alone = medianMicroseconds([&] { list.append(logLine(list.count())); });
    const double repainted = medianMicroseconds([&] {
      list.append(logLine(list.count()));
      list.show();
      UpdateWindow(list.handle());
    });
    std::printf("%10zu %18.1f %26.1f\n", size, alone, repainted);
  }
  DestroyWindow(window);
  return 0;
}
