// Test binaries for Windows only. The tests write paths as UTF-8 text in plain strings
// (driveD / "处理结果"), as they do on Linux. The C++ library turns such text into a path with
// the C runtime's multibyte functions, which follow the ANSI code page, and Wine gives no way to
// make that UTF-8 (neither the activeCodePage manifest setting nor setlocale(".65001") take).
// These definitions replace the runtime's own for the test binary: narrow text is UTF-8. The
// program itself never relies on them; it turns its text into paths with platform/shell's
// pathFromUtf8, and the demo run under Wine checks the real program without this file.

#include <cerrno>
#include <cstddef>
#include <cwchar>

namespace {

// Decodes one UTF-8 character of at most `n` bytes (none beyond the Basic Multilingual Plane:
// a wchar_t is 16 bits here). Returns its length, (size_t)-2 when cut short, (size_t)-1 when
// not UTF-8.
std::size_t decodeUtf8(const unsigned char* in, std::size_t n, wchar_t* out) {
  if (n == 0) return static_cast<std::size_t>(-2);
  const unsigned lead = in[0];
  std::size_t length;
  unsigned code;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else {
    return static_cast<std::size_t>(-1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= n) return static_cast<std::size_t>(-2);
    if ((in[i] & 0xC0) != 0x80) return static_cast<std::size_t>(-1);
    code = (code << 6) | (in[i] & 0x3F);
  }
  if ((length == 3 && code < 0x800) || (code >= 0xD800 && code <= 0xDFFF)) {
    return static_cast<std::size_t>(-1);
  }
  if (out) *out = static_cast<wchar_t>(code);
  return length;
}

std::size_t encodeUtf8(wchar_t wide, char* out) {
  const unsigned code = static_cast<unsigned short>(wide);
  if (code >= 0xD800 && code <= 0xDFFF) return static_cast<std::size_t>(-1);
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

}  // namespace

extern "C" {

std::size_t mbrtowc(wchar_t* out, const char* in, std::size_t n, std::mbstate_t*) {
  if (!in) return 0;
  wchar_t wide = 0;
  const std::size_t length = decodeUtf8(reinterpret_cast<const unsigned char*>(in), n, &wide);
  if (length == static_cast<std::size_t>(-1)) errno = EILSEQ;
  if (length > 4) return length;
  if (out) *out = wide;
  return wide == 0 ? 0 : length;
}

std::size_t mbrlen(const char* in, std::size_t n, std::mbstate_t* state) {
  return mbrtowc(nullptr, in, n, state);
}

std::size_t mbsrtowcs(wchar_t* out, const char** in, std::size_t limit, std::mbstate_t* state) {
  std::size_t written = 0;
  const char* next = *in;
  while (!out || written < limit) {
    wchar_t wide;
    const std::size_t length = mbrtowc(&wide, next, 4, state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      errno = EILSEQ;
      return static_cast<std::size_t>(-1);
    }
    if (out) out[written] = wide;
    if (length == 0) {
      if (out) *in = nullptr;
      return written;
    }
    next += length;
    ++written;
  }
  *in = next;
  return written;
}

std::size_t wcrtomb(char* out, wchar_t wide, std::mbstate_t*) {
  char buffer[4];
  const std::size_t length = encodeUtf8(wide, out ? out : buffer);
  if (length == static_cast<std::size_t>(-1)) errno = EILSEQ;
  return length;
}

std::size_t wcsrtombs(char* out, const wchar_t** in, std::size_t limit, std::mbstate_t* state) {
  std::size_t written = 0;
  const wchar_t* next = *in;
  for (;; ++next) {
    char buffer[4];
    const std::size_t length = wcrtomb(buffer, *next, state);
    if (length == static_cast<std::size_t>(-1)) return length;
    if (out && written + length > limit) break;
    if (out) {
      for (std::size_t i = 0; i < length; ++i) out[written + i] = buffer[i];
    }
    if (*next == 0) {
      if (out) *in = nullptr;
      return written;
    }
    written += length;
  }
  *in = next;
  return written;
}

}  // extern "C"
