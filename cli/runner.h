#pragma once
// The headless runner: the program's steps without a display, answers from the command line.
//   --batch --drive D=PATH [--now "YYYY-MM-DD HH:MM:SS"] [--store TEXT] [--custom-store TEXT]
//   [--answer yes|no|cancel] [--answer-for TITLE=yes|no|cancel]... [--input TITLE=TEXT]...
//   [--open-folder] --steps 1,2,...
//   --open-folder: takes up the existing folder of the store and day before the steps, as the
//     answer 否 to step 1's "确认覆盖" does (and gives that answer, unless told another).
//   --demo: drive D: in a fresh demo folder, the sample exports copied in after step 1.
//   --help: the usage.
// Log lines go to stdout, boxes to stderr. Exit 0 without "ERROR" entries, 1 with, 2 for bad
// arguments or a step that is not built.

#include "run/user_interface.h"

namespace cli {

// Whether the command line asks for the window: no arguments but the window's --drive and
// Qt's own options. Everything else (also --help and options nobody knows) is the runner's.
bool wantsWindow(int argc, char** argv);

// Whether a display is there for the window (or Qt is told which platform to use).
bool hasDisplay();
// Without a display the window cannot open: says so, with the usage; exit status 2.
int refuseWindowWithoutDisplay();

// --help prints the usage (exit 0); an option nobody knows prints it too (exit 2).
int runHeadless(int argc, char** argv, workbench::Edition edition);

}  // namespace cli
