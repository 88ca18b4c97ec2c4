#pragma once
// Where the instructions window sends the manual to print: the printing layer's plain-text job
// on the default printer.

#include <functional>
#include <string>
#include <vector>

namespace win32ui {

// Prints the lines under a job name; throws platform::Error on any printer failure.
using ManualPrinter =
    std::function<void(const std::vector<std::string>& lines, const std::string& jobName)>;

// The program's manual printer. The Windows build has no GDI printing yet, so it fails with
// the printer error the instructions window reports as such.
void printManual(const std::vector<std::string>& lines, const std::string& jobName);

}  // namespace win32ui
