#pragma once
// The program's environment variables as UTF-8 text. On Windows the C runtime's getenv gives
// them in the system's narrow code page, which loses Chinese folder names; the Win32 form
// reads them as UTF-16.

#include <optional>
#include <string>

namespace platform {

// The variable's value; none when it is unset or empty.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace platform
