#pragma once
// Starts the program with its main window.

#include "app/user_interface.h"

namespace gui {

int runGui(int argc, char** argv, app::Edition edition);

}  // namespace gui
