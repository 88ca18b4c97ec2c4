#include "app/gui/gui_main.h"

#ifdef STW_EDITION_early
constexpr app::Edition kEdition = app::Edition::Early;
#else
constexpr app::Edition kEdition = app::Edition::Current;
#endif

int main(int argc, char** argv) { return gui::runGui(argc, argv, kEdition); }
