#pragma once
// Opening what the user asked to see with the program Windows has for it (ShellExecuteW):
// a folder in Explorer, a web address in the browser, a workbook in its spreadsheet program.

#include <string_view>

#include "platform/shell/file_system.h"

namespace platform::win32 {

// `target` is a web address ("http://...") or a path as FileSystem takes it ("D:\...", a
// mapped drive's path included). False when Windows has no program for it or it is missing.
bool openWithSystem(const FileSystem& files, std::string_view target);

}  // namespace platform::win32
