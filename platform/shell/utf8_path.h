#pragma once
// Paths inside the program are UTF-8 text. std::filesystem turns plain char text into a path
// by the system's narrow code page, which on Windows is not UTF-8, so every conversion between
// the program's text and a path goes through these two (char8_t text is UTF-8 everywhere).

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// With "/" as separator on every system, for comparing and showing paths alike.
inline std::string genericUtf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace platform
