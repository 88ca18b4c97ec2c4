#pragma once
// The window's message handling outside the main loop: what a step's yield and the modal
// instructions window run.

#include <windows.h>

namespace win32ui {

// Hands a message on, with the keyboard handling of a dialog (Tab, Esc, Enter, Alt+letter)
// for every window of the program.
void dispatchWindowMessage(MSG& message);

// Handles every message waiting now. A quit asked for meanwhile is left for the main loop.
void handlePendingMessages();

// Paints what needs painting (the log's new lines, a window uncovered) without taking clicks
// or keys.
void repaintPending(HWND window);

}  // namespace win32ui
