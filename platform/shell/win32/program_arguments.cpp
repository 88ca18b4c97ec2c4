#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "platform/shell/program_arguments.h"

namespace platform {
namespace {

std::string utf8Of(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

// The C runtime's argv is in the ANSI code page, which cannot hold every Chinese name: the
// arguments are read again from the UTF-16 command line. The console prints UTF-8 from here on.
std::vector<std::string> systemArguments(int argc, char** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(utf8Of(wide[i]));
  ::LocalFree(wide);
  return words;
}

}  // namespace platform
