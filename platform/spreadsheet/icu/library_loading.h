#pragma once
// How the ICU libraries are found and opened on each system (posix/, win32/): the shared part
// in icu_library.cpp resolves the functions through these.

#include <string>

#include "platform/spreadsheet/icu/icu_library.h"

// The name a function has in the library: the headers define ucol_open as ucol_open_72.
#define STW_ICU_SYMBOL_TEXT(name) #name
#define STW_ICU_SYMBOL(name) STW_ICU_SYMBOL_TEXT(name)

namespace spreadsheet::icu::detail {

// Raises the Chinese "cannot load ICU" error naming `what`.
[[noreturn]] void failLoad(const std::string& what);
// Opens a library for good (never closed: its functions stay in use); raises when it cannot.
void* openLibrary(const std::string& library);
// The function `name` in `library`; nullptr when it has none.
void* findFunction(void* library, const char* name);

}  // namespace spreadsheet::icu::detail
