/*
 * Handles messages outside the main loop. dispatchWindowMessage gives each message to its root
 * window's dialog keyboard handling first, handlePendingMessages drains the whole queue, and
 * repaintPending drains only paint and sent messages before forcing a repaint.
 */
#include "app/win32/message_loop.h"

namespace win32ui {

void dispatchWindowMessage(MSG& message) {
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void handlePendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The removed WM_QUIT is posted again, so the main loop still sees it and ends with the same
      // exit code.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatchWindowMessage(message);
  }
}

void repaintPending(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchMessageW(&message);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace win32ui
