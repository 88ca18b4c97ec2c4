/*
 * Converts text to and from the "_xHHHH_" form that .xlsx uses for characters XML cannot carry.
 * escapeXlsxText walks the text once. It copies ASCII and well-formed UTF-8 unchanged and replaces
 * control bytes, escape-like underscores, the two noncharacters and malformed bytes.
 * needsXlsxEscape runs the same tests without building output, so it is true exactly when escaping
 * would change the text. decodeXlsxEscapes reverses the escapes and joins escaped surrogate pairs
 * into one character.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"

#include <cstdio>
#include <optional>

#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::xlsx {
namespace {

constexpr std::size_t kEscapeLength = 7;  // "_xHHHH_"

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The code unit of an "_xHHHH_" sequence at `at`, if one stands there.
std::optional<unsigned> escapeAt(std::string_view text, std::size_t at) {
  // The whole seven-byte window must fit before any byte is read, so "_x12" at the end of a text
  // is no escape.
  if (at + kEscapeLength > text.size() || text[at] != '_' || text[at + 1] != 'x' ||
      text[at + 6] != '_') {
    return std::nullopt;
  }
  unsigned code = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    // Digits accumulate most significant first: "_x00E9_" gives 0xE9.
    code = code * 16 + static_cast<unsigned>(digit);
  }
  return code;
}

bool isControl(unsigned char ch) {
  // Carriage return (0x0D) and every other byte below 0x20 except tab and line feed count as
  // control.
  return ch < 0x20 && ch != '\t' && ch != '\n';
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // Leads C0 and C1, leads F5 and up, and stray continuation bytes 80 to BF match no branch and
  // give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A second byte of at least A0 after E0, and of at least 90 after F0, excludes overlong forms;
    // at most 8F after F4 keeps code points at or below U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text gives 0 before any byte past the end is read.
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = at + 2; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// U+FFFE and U+FFFF: EF BF BE and EF BF BF.
bool isNonCharacter(std::string_view text, std::size_t at) {
  // Callers ask only after a three-byte sequence was found, so text[at + 2] exists.
  return static_cast<unsigned char>(text[at]) == 0xEF &&
         static_cast<unsigned char>(text[at + 1]) == 0xBF &&
         static_cast<unsigned char>(text[at + 2]) >= 0xBE;
}

void appendEscape(std::string& out, unsigned code) {
  char buffer[kEscapeLength + 1];
  std::snprintf(buffer, sizeof buffer, "_x%04X_", code);
  out.append(buffer, kEscapeLength);
}

}  // namespace

bool needsXlsxEscape(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x80) {
      // An underscore counts only when a full escape follows it, so "a_b" or a lone "_x" needs
      // nothing.
      if (isControl(ch) || (ch == '_' && escapeAt(text, i))) return true;
      ++i;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0 || (length == 3 && isNonCharacter(text, i))) return true;
    i += length;
  }
  return false;
}

bool isPlainXmlName(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    const auto ch = static_cast<unsigned char>(name[i]);
    // Stricter than the text check: tab and line feed are refused too, because an attribute turns
    // them into spaces.
    if (ch < 0x20) return false;
    const std::size_t length = utf8SequenceLength(name, i);
    if (length == 0 || (length == 3 && isNonCharacter(name, i))) return false;
    i += length;
  }
  return true;
}

std::string escapeXlsxText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x80) {
      // An underscore is escaped as itself, 0x5F: "_x0041_" is stored as "_x005F_x0041_", which
      // the decoder reads back as "_" followed by the literal "x0041_".
      if (isControl(ch) || (ch == '_' && escapeAt(text, i))) {
        appendEscape(out, ch);
      } else {
        out += static_cast<char>(ch);
      }
      ++i;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
      // Only the one bad byte is replaced and skipped, so the scan picks up again at the next
      // byte.
      appendUtf8(out, 0xFFFD);
      ++i;
    } else if (length == 3 && isNonCharacter(text, i)) {
      // The low nibble of the last byte picks the code: BE gives "_xFFFE_", BF gives "_xFFFF_".
      appendEscape(out, 0xFFF0u | (static_cast<unsigned char>(text[i + 2]) & 0x0Fu));
      i += 3;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string decodeXlsxEscapes(std::string_view text) {
  std::size_t at = text.find("_x");
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; at != std::string_view::npos; at = text.find("_x", at)) {
    const std::optional<unsigned> code = escapeAt(text, at);
    if (!code) {
      // Searching again one byte on finds an escape that starts inside a rejected candidate, as in
      // "_x_x0041_".
      ++at;
      continue;
    }
    out.append(text, from, at - from);
    std::size_t next = at + kEscapeLength;
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      const std::optional<unsigned> low = escapeAt(text, next);
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        // For example, "_xD83D__xDE00_" gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
        next += kEscapeLength;
      } else {
        // Only the high escape is consumed; whatever follows it is decoded in the next round.
        appendUtf8(out, 0xFFFD);
      }
    } else if (*code == 0) {
      out += '\0';  // appendUtf8 keeps NUL out of texts it decodes from markup
    } else {
      appendUtf8(out, *code);  // U+FFFE and U+FFFF come back as themselves
    }
    from = at = next;
  }
  out.append(text, from, std::string_view::npos);
  return out;
}

}  // namespace spreadsheet::xlsx
