/*
 * Recognises byte-order marks, checks UTF-8 by hand and converts other charsets to UTF-8 through
 * the ICU functions that spreadsheet::icu::functions() supplies. decodeText picks a charset from
 * the mark or from the bytes and passes it to toUtf8. toUtf8 folds the Chinese aliases into
 * GB18030, strips a mark that agrees with the charset name, copies UTF-8 through as it is, and
 * converts everything else in a single ICU call.
 */
#include "platform/spreadsheet/formats/import/text_decoding.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "platform/spreadsheet/icu/icu_library.h"

namespace spreadsheet::import {
namespace {

// ICU converts buffers with 32-bit lengths; four output bytes per input byte must fit.
constexpr std::size_t kMaxConvertedBytes = 256u << 20;

// ASCII lower-casing only, used so charset names compare without regard to case.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

}  // namespace

Bom detectBom(std::span<const std::uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return Bom::Utf8;
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Bom::Utf16LE;
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Bom::Utf16BE;
  return Bom::None;
}

bool isValidUtf8(std::span<const std::uint8_t> b) {
  std::size_t i = 0;
  while (i < b.size()) {
    const std::uint8_t c = b[i];
    std::size_t extra;
    std::uint32_t min;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      // Continuation bytes 0x80 to 0xBF standing alone, and bytes 0xF8 and above, match no lead
      // pattern and end the check here.
      return false;
    }
    if (i + extra >= b.size()) return false;
    // The mask 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead byte for 2-, 3- and 4-byte
    // sequences.
    std::uint32_t code = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (b[i + k] & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), code points above
    // U+10FFFF and UTF-16 surrogates.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string toUtf8(std::span<const std::uint8_t> bytes, std::string_view charset) {
  std::string name = lower(charset);
  if (name == "gb2312" || name == "gbk" || name == "cp936" || name == "x-gbk" ||
      name == "gb_2312-80" || name == "euc-cn") {
    name = "gb18030";  // the superset: what the application's Chinese code page decodes
  }
  const Bom bom = detectBom(bytes);
  // A mark is dropped only when the name agrees with it; a UTF-16 mark with a plain "utf-16" name
  // also fixes the byte order.
  if (bom == Bom::Utf8 && (name == "utf-8" || name == "utf8")) bytes = bytes.subspan(3);
  if (bom == Bom::Utf16LE && name.starts_with("utf-16")) {
    name = "utf-16le";
    bytes = bytes.subspan(2);
  } else if (bom == Bom::Utf16BE && name.starts_with("utf-16")) {
    name = "utf-16be";
    bytes = bytes.subspan(2);
  }
  // UTF-8 is copied through without being validated.
  if (name == "utf-8" || name == "utf8") {
    return std::string(bytes.begin(), bytes.end());
  }
  if (bytes.size() > kMaxConvertedBytes) throw std::runtime_error("文件过大");
  const auto& icu = spreadsheet::icu::functions();
  UErrorCode status = U_ZERO_ERROR;
  // The converter is opened only to learn whether ICU knows the name, so an unknown charset gets
  // its own message before any conversion.
  UConverter* converter = icu.converterOpen(name.c_str(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("不支持的字符编码 " + std::string(charset));
  icu.converterClose(converter);
  // UTF-8 needs at most 3 bytes per 2 input bytes of these encodings, 4 per 1 for safety.
  std::vector<char> out(bytes.size() * 4 + 4);
  status = U_ZERO_ERROR;
  const int32_t n = icu.convert("utf-8", name.c_str(), out.data(), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("文本无法按 " + std::string(charset) + " 解码");
  return std::string(out.data(), static_cast<std::size_t>(n));
}

std::string decodeText(std::span<const std::uint8_t> bytes) {
  switch (detectBom(bytes)) {
    case Bom::Utf8:
      return toUtf8(bytes, "utf-8");
    case Bom::Utf16LE:
      return toUtf8(bytes, "utf-16le");
    case Bom::Utf16BE:
      return toUtf8(bytes, "utf-16be");
    case Bom::None:
      break;
  }
  // Unmarked bytes that are valid UTF-8, including empty input, are taken as UTF-8; anything else
  // is decoded as GBK, which toUtf8 maps to GB18030.
  return isValidUtf8(bytes) ? toUtf8(bytes, "utf-8") : toUtf8(bytes, "gbk");
}

}  // namespace spreadsheet::import
