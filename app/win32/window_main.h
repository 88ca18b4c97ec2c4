#pragma once
// Starts the program with its native Windows window.

#include "platform/spreadsheet/api/print_service.h"
#include "run/user_interface.h"

namespace win32ui {

// Opens the main window and runs it until it closes; the program's exit status. The window
// takes one option, --drive D=PATH (drive D: in a folder). Sheets print through `printer`.
int runWindow(int argc, char** argv, workbench::Edition edition,
              spreadsheet::PrintService& printer);

}  // namespace win32ui
