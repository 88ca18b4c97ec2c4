#include "app/gui/gui_main.h"
#include "cli/runner.h"

#ifdef STW_EDITION_early
constexpr workbench::Edition kEdition = workbench::Edition::Early;
#else
constexpr workbench::Edition kEdition = workbench::Edition::Current;
#endif

// The headless runner needs no display; everything else opens the window.
int main(int argc, char** argv) {
  if (cli::wantsRunner(argc, argv)) return cli::runHeadless(argc, argv, kEdition);
  return gui::runGui(argc, argv, kEdition);
}
