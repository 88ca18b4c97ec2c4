#include "app/gui/gui_main.h"

#include <QApplication>

namespace gui {

// Temporary until the main window lands.
int runGui(int argc, char** argv, app::Edition) {
  QApplication application(argc, argv);
  return 0;
}

}  // namespace gui
