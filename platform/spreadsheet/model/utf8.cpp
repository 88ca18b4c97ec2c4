#include "platform/spreadsheet/model/utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace spreadsheet {

void appendUtf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(offset++);
  if (lead < 0x80) return lead;
  // The well-formed sequences: trail bytes 80..BF, except that the first trail after
  // E0, ED, F0 and F4 has a narrower range (no overlong forms, surrogates or values past
  // U+10FFFF).
  std::size_t trails;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trails = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trails = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trails = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kIllFormed;
  }
  for (std::size_t i = 0; i < trails; ++i) {
    if (offset >= utf8.size()) return kIllFormed;
    const unsigned char trail = byte(offset);
    if (trail < low || trail > high) return kIllFormed;
    code = (code << 6) | (trail & 0x3F);
    ++offset;
    low = 0x80;
    high = 0xBF;
  }
  return code;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  utf8ToUtf16(utf8, out);
  return out;
}

namespace {

// Eight ASCII bytes, read as a little-endian word: how they are or-ed together, and the
// first four (or the last four) spread to 16 bits each.
char16_t asciiBytesOr(std::uint64_t ascii) {
  ascii |= ascii >> 32;
  ascii |= ascii >> 16;
  ascii |= ascii >> 8;
  return static_cast<char16_t>(ascii & 0x7F);
}
std::uint64_t spreadBytes(std::uint32_t four) {
  std::uint64_t spread = (four | std::uint64_t{four} << 16) & 0x0000FFFF0000FFFFULL;
  return (spread | spread << 8) & 0x00FF00FF00FF00FFULL;
}

// Decodes UTF-8 into UTF-16 units, handing each to put(index, unit), or eight ASCII bytes at
// a time to putAscii(index, word) (as a little-endian word, on a little-endian machine);
// returns how many units there were.
template <typename Put, typename PutAscii>
std::size_t decodeUtf8(std::string_view utf8, Put put, PutAscii putAscii) {
  std::size_t units = 0;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[offset]);
    if (byte < 0x80) {  // the common case, without the general decoder
      std::uint64_t word;
      if (std::endian::native == std::endian::little && offset + 8 <= utf8.size()) {
        std::memcpy(&word, utf8.data() + offset, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
          putAscii(units, word);
          units += 8;
          offset += 8;
          continue;
        }
      }
      put(units++, byte);
      ++offset;
      continue;
    }
    // Three bytes whose lead has no narrower first trail (most of CJK), also without it.
    if (byte >= 0xE1 && byte <= 0xEF && byte != 0xED && offset + 2 < utf8.size()) {
      const auto trail1 = static_cast<unsigned char>(utf8[offset + 1]);
      const auto trail2 = static_cast<unsigned char>(utf8[offset + 2]);
      if ((trail1 & 0xC0) == 0x80 && (trail2 & 0xC0) == 0x80) {
        put(units++,
            static_cast<char16_t>((byte & 0x0F) << 12 | (trail1 & 0x3F) << 6 | (trail2 & 0x3F)));
        offset += 3;
        continue;
      }
    }
    const char32_t code = nextCodePoint(utf8, offset);
    if (code == kIllFormed) {
      put(units++, u'\uFFFD');
    } else if (code >= 0x10000) {
      put(units++, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      put(units++, static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      put(units++, static_cast<char16_t>(code));
    }
  }
  return units;
}

}  // namespace

void utf8ToUtf16(std::string_view utf8, std::u16string& out) {
  out.resize(utf8.size());  // never more units than bytes
  char16_t* to = out.data();
  out.resize(decodeUtf8(
      utf8, [to](std::size_t i, char16_t unit) { to[i] = unit; },
      [to](std::size_t i, std::uint64_t ascii) {
        const std::uint64_t words[2] = {spreadBytes(static_cast<std::uint32_t>(ascii)),
                                        spreadBytes(static_cast<std::uint32_t>(ascii >> 32))};
        std::memcpy(to + i, words, sizeof words);
      }));
}

std::size_t utf8ToUtf16Le(std::string_view utf8, std::uint8_t* out, char16_t& unitsOr) {
  char16_t all = 0;
  const std::size_t units = decodeUtf8(
      utf8,
      [out, &all](std::size_t i, char16_t unit) {
        out[2 * i] = static_cast<std::uint8_t>(unit);
        out[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
        all |= unit;
      },
      [out, &all](std::size_t i, std::uint64_t ascii) {
        // Each byte of the word spread to a unit of its own, as little-endian bytes.
        all |= asciiBytesOr(ascii);
        const std::uint64_t words[2] = {spreadBytes(static_cast<std::uint32_t>(ascii)),
                                        spreadBytes(static_cast<std::uint32_t>(ascii >> 32))};
        std::memcpy(out + 2 * i, words, sizeof words);
      });
  unitsOr = all;
  return units;
}

namespace {

// Writes `count` UTF-16 units, unitAt(i) each, as UTF-8; an unpaired surrogate becomes
// U+FFFD. fourAscii(i, to) writes units i to i + 3 as four bytes at `to` where they are all
// ASCII, and says whether they were.
// `to` has room for three bytes a unit (four for two units); returns the end of what was
// written.
template <typename UnitAt, typename FourAscii>
char* writeUnitsAsUtf8(UnitAt unitAt, FourAscii fourAscii, std::size_t count, char* to) {
  std::size_t i = 0;
  while (i < count) {
    if (i + 4 <= count && fourAscii(i, to)) {  // the most common case
      to += 4;
      i += 4;
      continue;
    }
    char32_t code = unitAt(i++);
    if (code < 0x80) {  // without the general encoder
      *to++ = static_cast<char>(code);
      continue;
    }
    if (code >= 0xD800 && code <= 0xDBFF && i < count && unitAt(i) >= 0xDC00 &&
        unitAt(i) <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(i) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;  // an unpaired surrogate
    }
    if (code < 0x800) {
      *to++ = static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (code >> 12));
      *to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
      *to++ = static_cast<char>(0xF0 | (code >> 18));
      *to++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *to++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return to;
}

// Appends what write(to) writes at the end of `out`, given room for `bound` bytes.
template <typename Write>
void appendWritten(std::string& out, std::size_t bound, Write write) {
  const std::size_t start = out.size();
  out.resize(start + bound);
  out.resize(start + write(out.data() + start));
}

// Four units stored as eight little-endian bytes at `from`, written as four bytes at `to`
// where they are all ASCII.
bool fourAsciiUnitsLe(const void* from, char* to) {
  if constexpr (std::endian::native != std::endian::little) return false;
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  if ((word & 0xFF80FF80FF80FF80ULL) != 0) return false;
  word = (word | word >> 8) & 0x0000FFFF0000FFFFULL;
  const auto four = static_cast<std::uint32_t>(word | word >> 16);
  std::memcpy(to, &four, sizeof four);
  return true;
}

}  // namespace

void appendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out) {
  appendWritten(out, 3 * count, [units, count](char* to) {
    char* end = writeUnitsAsUtf8(
        [units](std::size_t i) { return units[i]; },
        [units](std::size_t i, char* at) { return fourAsciiUnitsLe(units + i, at); }, count, to);
    return static_cast<std::size_t>(end - to);
  });
}

std::size_t utf16LeToUtf8(const std::uint8_t* bytes, std::size_t count, char* out) {
  char* end = writeUnitsAsUtf8(
      [bytes](std::size_t i) {
        return static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      },
      [bytes](std::size_t i, char* to) { return fourAsciiUnitsLe(bytes + 2 * i, to); }, count, out);
  return static_cast<std::size_t>(end - out);
}

std::size_t latin1ToUtf8(const std::uint8_t* bytes, std::size_t count, char* out) {
  char* end = writeUnitsAsUtf8([bytes](std::size_t i) { return static_cast<char16_t>(bytes[i]); },
                               [bytes](std::size_t i, char* to) {
                                 std::uint32_t four;
                                 std::memcpy(&four, bytes + i, sizeof four);
                                 if ((four & 0x80808080U) != 0) return false;
                                 std::memcpy(to, &four, sizeof four);
                                 return true;
                               },
                               count, out);
  return static_cast<std::size_t>(end - out);
}

void appendUtf16LeAsUtf8(const std::uint8_t* bytes, std::size_t count, std::string& out) {
  appendWritten(out, 3 * count, [&](char* to) { return utf16LeToUtf8(bytes, count, to); });
}

void appendLatin1AsUtf8(const std::uint8_t* bytes, std::size_t count, std::string& out) {
  appendWritten(out, 2 * count, [&](char* to) { return latin1ToUtf8(bytes, count, to); });
}

std::size_t codePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < utf8.size(); ++count) nextCodePoint(utf8, offset);
  return count;
}

bool isAscii(std::string_view text) {
  // Eight bytes at a time: any with its top bit set is not ASCII.
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  unsigned char high = 0;
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return high < 0x80;
}

}  // namespace spreadsheet
