#include <iostream>

#include "cli/qt_module.h"
#include "cli/runner.h"
#include "platform/error.h"
#include "platform/shell/program_arguments.h"

#ifdef STW_WIN32_WINDOW
#include "app/win32/window_main.h"
#include "cli/headless_printer.h"
#endif

#ifdef STW_EDITION_early
constexpr workbench::Edition kEdition = workbench::Edition::Early;
#else
constexpr workbench::Edition kEdition = workbench::Edition::Current;
#endif

// One program: the window, or the headless runner for any command-line work. The window and
// Qt live in a module loaded only for it (and for printing), so the runner starts without
// the display libraries and needs no display.
int main(int systemArgc, char** systemArgv) {
  platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 on every system
  const int argc = arguments.count();
  char** argv = arguments.vector();
  if (!cli::wantsWindow(argc, argv)) return cli::runHeadless(argc, argv, kEdition);
#ifdef STW_WIN32_WINDOW
  // Windows always has its desktop: the native window, no Qt module.
  cli::OnDemandPrinter printer;
  return win32ui::runWindow(argc, argv, kEdition, printer);
#else
  if (!cli::hasDisplay()) return cli::refuseWindowWithoutDisplay();
  try {
    return cli::runWindow(argc, argv, kEdition);
  } catch (const platform::Error& failure) {
    std::cerr << failure.description() << std::endl;
    return 1;
  }
#endif
}
