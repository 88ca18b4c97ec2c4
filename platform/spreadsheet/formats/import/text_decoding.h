#pragma once
// Turning the bytes of a text export into UTF-8: byte-order marks, UTF-8 without one, and
// the legacy Chinese code pages (GB2312 and GBK, decoded as their superset GB18030).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace spreadsheet::import {

enum class Bom { None, Utf8, Utf16LE, Utf16BE };
Bom detectBom(std::span<const std::uint8_t> bytes);

bool isValidUtf8(std::span<const std::uint8_t> bytes);

// Converts from the named charset ("utf-8", "gb2312", "gbk", "utf-16le", ...), dropping a
// byte-order mark. Throws std::runtime_error with a Chinese cause for an unknown charset.
std::string toUtf8(std::span<const std::uint8_t> bytes, std::string_view charset);

// UTF-8 (with or without a mark) and UTF-16 with a mark as they are; anything else as GBK.
std::string decodeText(std::span<const std::uint8_t> bytes);

}  // namespace spreadsheet::import
