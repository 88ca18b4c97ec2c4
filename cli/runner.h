#pragma once
// The headless runner: the program's steps without a display, answers from the command line.
//   --batch --drive D=PATH [--now "YYYY-MM-DD HH:MM:SS"] [--store TEXT] [--custom-store TEXT]
//   [--answer yes|no|cancel] [--answer-for TITLE=yes|no|cancel]... [--input TITLE=TEXT]...
//   [--open-folder] --steps 1,2,...
//   --demo: drive D: in a fresh demo folder, the sample exports copied in after step 1.
// Log lines go to stdout, boxes to stderr. Exit 0 without "ERROR" entries, 1 with, 2 for bad
// arguments or a step that is not built.

#include "run/user_interface.h"

namespace cli {

// Whether the command line asks for the headless runner (and not the window).
bool wantsRunner(int argc, char** argv);

int runHeadless(int argc, char** argv, workbench::Edition edition);

}  // namespace cli
