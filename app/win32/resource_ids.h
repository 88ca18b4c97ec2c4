#pragma once
// Numbers of the window's resources and controls, shared by the resource script, the window
// and the window test's probe (which finds controls by these numbers).

// Dialogs in resources/program.rc.
#define IDD_INPUT_BOX 100
#define IDD_INSTRUCTIONS 101

// The input box.
#define IDC_INPUT_PROMPT 110
#define IDC_INPUT_TEXT 111

// The instructions window (its close button is IDCANCEL, so Esc closes it).
#define IDC_MANUAL_TEXT 120
#define IDC_PRINT_MANUAL 121

// The main window: step button N is IDC_STEP_BUTTON_BASE + N.
#define IDC_STEP_BUTTON_BASE 1000
#define IDC_FIRST_LAYOUT_CONTROL 1100  // the layout table's controls, in its order
#define IDC_LOG_LIST 1112              // the run log's list, the table's 13th control
