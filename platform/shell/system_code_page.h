#pragma once
// Text for programs that read names in the system's own narrow code page: on Windows the
// ANSI code page (936 on a Chinese PC), elsewhere the locale's encoding, UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `utf8` in the system's code page; none when a character has no exact form there (a best
// fit would name another file).
std::optional<std::string> inSystemCodePage(std::string_view utf8);

}  // namespace platform
