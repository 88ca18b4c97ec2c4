#pragma once
// The instructions window: the built-in manual as read-only text, shown modally over the main
// window. Esc or the close button closes it; Ctrl+P, Alt+P or the print button prints it.

#include <windows.h>

#include <string>

#include "app/win32/manual_printing.h"
#include "run/user_interface.h"

namespace win32ui {

// Shows the window until it is closed. Boxes go through `ui`.
void showInstructions(HWND owner, workbench::UserInterface& ui, const std::string& webHost,
                      ManualPrinter printer = printManual);

}  // namespace win32ui
