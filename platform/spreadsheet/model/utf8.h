#pragma once
// UTF-8 and UTF-16 without ICU: decoding, conversion and counting, with ill-formed input
// handled as ICU handles it (each maximal ill-formed subpart stands for one U+FFFD), so
// texts convert, count and compare the same whichever path they take.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace spreadsheet {

// Appends the UTF-8 form of a code point (invalid ones, and NUL, as U+FFFD).
void appendUtf8(std::string& out, unsigned long code);

// What nextCodePoint gives for an ill-formed sequence.
inline constexpr char32_t kIllFormed = 0xFFFFFFFF;

// The code point that starts at `offset`, moving `offset` past it; at an ill-formed sequence
// kIllFormed, moving past its maximal subpart (the longest start of a well-formed sequence,
// or one byte). `offset` must be before the end.
char32_t nextCodePoint(std::string_view utf8, std::size_t& offset);

// UTF-16 of a UTF-8 text, each ill-formed subpart as U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// The same into `out`, whose memory serves again.
void utf8ToUtf16(std::string_view utf8, std::u16string& out);
// The same as little-endian bytes into `out`, which has room for 2 * utf8.size() bytes (never
// more units than bytes); returns the number of units. `unitsOr` is every unit or-ed together:
// below 0x100 when each unit fits one byte.
std::size_t utf8ToUtf16Le(std::string_view utf8, std::uint8_t* out, char16_t& unitsOr);

// Appends UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
void appendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out);
// The same from `count` units stored as little-endian bytes.
void appendUtf16LeAsUtf8(const std::uint8_t* bytes, std::size_t count, std::string& out);
// Appends Latin-1 (the first 256 code points, a byte each) as UTF-8.
void appendLatin1AsUtf8(const std::uint8_t* bytes, std::size_t count, std::string& out);
// The same two written at `out`, which has room for three bytes a unit (two a Latin-1 byte);
// each returns the bytes written.
std::size_t utf16LeToUtf8(const std::uint8_t* bytes, std::size_t count, char* out);
std::size_t latin1ToUtf8(const std::uint8_t* bytes, std::size_t count, char* out);

// The number of code points, each ill-formed subpart counted as the one U+FFFD it becomes.
std::size_t codePointCount(std::string_view utf8);

bool isAscii(std::string_view text);

}  // namespace spreadsheet
