#pragma once
// The program's Qt module: the window and Qt's printing, in a shared module beside the program
// (or in ../lib/…/stocktake-workbench after install). The program loads it only when it opens
// the window or prints, so the headless runner starts without Qt and the display libraries.

#include "run/user_interface.h"

namespace cli {

class HeadlessPrinter;

inline constexpr const char* kQtModuleFile = "stocktake-workbench-qt.so";

// The module's entry points, exported under these C names.
using RunWindowEntry = int (*)(int argc, char** argv, int edition);
using StartPrinterEntry = HeadlessPrinter* (*)();
inline constexpr const char* kRunWindowEntry = "stw_run_window";
inline constexpr const char* kStartPrinterEntry = "stw_start_headless_printer";

// The entry point `name`, loading the module on first use. Throws platform::Error with the
// loader's message when the module or the entry cannot be found.
void* qtModuleEntry(const char* name);

// Opens the main window (loads the module); the program's exit status.
int runWindow(int argc, char** argv, workbench::Edition edition);

}  // namespace cli
