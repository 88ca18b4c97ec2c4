#pragma once
// A growing little-endian byte buffer for BIFF8 records, and the string forms BIFF8 stores.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::xls {

// The largest record body BIFF8 allows; longer data continues in CONTINUE records.
inline constexpr std::size_t kMaxRecordBody = 8224;

inline void putU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU32(std::uint8_t* p, std::uint32_t v) {
  putU16(p, static_cast<std::uint16_t>(v));
  putU16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
inline void putF64(std::uint8_t* p, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  putU32(p, static_cast<std::uint32_t>(bits));
  putU32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

// The bytes live in a std::vector so that a finished file leaves the buffer without a copy.
class Biff8Buffer {
 public:
  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return data_.data(); }
  std::uint8_t* data() { return data_.data(); }
  // Memory for this many bytes in all, so that writing never moves the data.
  void reserve(std::size_t bytes) { data_.reserve(bytes); }
  // Empties the buffer and keeps its memory.
  void clear() { size_ = 0; }
  // The bytes written, as a vector; the buffer is empty afterwards.
  std::vector<std::uint8_t> release();

  // Room for n more bytes at the end; the caller fills them.
  std::uint8_t* extend(std::size_t n) {
    if (size_ + n > data_.size()) grow(size_ + n);
    std::uint8_t* p = data_.data() + size_;
    size_ += n;
    return p;
  }
  void append(const void* bytes, std::size_t n) {
    if (n != 0) std::memcpy(extend(n), bytes, n);
  }
  void u8(std::uint8_t v) { *extend(1) = v; }
  void u16(std::uint16_t v) { putU16(extend(2), v); }
  void u32(std::uint32_t v) { putU32(extend(4), v); }
  void f64(double v) { putF64(extend(8), v); }

  // Starts a record; its length is patched by endRecord. Returns the record's offset.
  std::size_t beginRecord(std::uint16_t id);
  // Throws std::logic_error when the body outgrew kMaxRecordBody (a writer bug).
  void endRecord(std::size_t recordStart);
  // A whole record with a body written by the caller in one piece.
  void record(std::uint16_t id, const void* body, std::size_t n);

 private:
  void grow(std::size_t needed);
  std::vector<std::uint8_t> data_;  // its size runs ahead of size_ in steps
  std::size_t size_ = 0;
};

// True when every character fits one byte, so BIFF8 may store it "compressed".
bool fitsCompressed(std::u16string_view text);

// The characters of a BIFF8 string with their option byte first (0 compressed, 1 UTF-16).
void appendFlaggedChars(Biff8Buffer& out, std::u16string_view text);
// ShortXLUnicodeString (8-bit length) and XLUnicodeString (16-bit length).
void appendShortString(Biff8Buffer& out, std::u16string_view text);
void appendString(Biff8Buffer& out, std::u16string_view text);

}  // namespace spreadsheet::xls
