#pragma once
// Starts the program with its main window.

#include "run/user_interface.h"

namespace gui {

int runGui(int argc, char** argv, workbench::Edition edition);

}  // namespace gui
