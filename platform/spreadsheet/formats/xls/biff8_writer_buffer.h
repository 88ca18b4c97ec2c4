#pragma once
// A growing little-endian byte buffer for BIFF8 records, and the string forms BIFF8 stores.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/large_buffer.h"

#include "platform/spreadsheet/formats/file_bytes_sink.h"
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

// Without a sink the bytes live in a std::vector, so that a finished file leaves the buffer
// without a copy.
//
// Given a sink, the buffer hands on what it holds a megabyte at a time as records end, so
// the file is written while the rest is made, and its memory serves again once the sink has
// taken the bytes: a large file passes through a few megabytes. Offsets stay those of the
// whole file. Bytes handed on are not changed again: patch() keeps later changes to them
// aside until handOnTheRest(). The few megabytes lie in huge pages aligned to them, where a
// block at any other address would touch a page more.
class Biff8Buffer {
 public:
  Biff8Buffer() = default;
  explicit Biff8Buffer(FileBytesSink* sink) : sink_(sink) {}
  Biff8Buffer(const Biff8Buffer&) = delete;
  Biff8Buffer& operator=(const Biff8Buffer&) = delete;

  // The bytes written so far (all of them held in memory only without a sink).
  std::size_t size() const { return size_; }
  // The bytes of a buffer without a sink.
  const std::uint8_t* data() const { return bytes_; }
  // Memory for this many bytes in all, so that writing never moves the data (with a sink,
  // for the few megabytes it holds at a time).
  void reserve(std::size_t bytes);
  // Empties a buffer without a sink and keeps its memory.
  void clear() { size_ = 0; }
  // The bytes of a buffer without a sink, as a vector; the buffer is empty afterwards.
  std::vector<std::uint8_t> release();

  // Room for n more bytes at the end; the caller fills them before asking for more.
  std::uint8_t* extend(std::size_t n) {
    if (size_ - base_ + n > room_) grow(n);
    std::uint8_t* p = bytes_ + (size_ - base_);
    size_ += n;
    return p;
  }
  void append(const void* bytes, std::size_t n) {
    if (n != 0) std::memcpy(extend(n), bytes, n);
  }
  // Drops the bytes from `size` on, all written since the last record ended.
  void truncate(std::size_t size) {
    assert(size <= size_ && size >= handedOn_);
    size_ = size;
  }
  void u8(std::uint8_t v) { *extend(1) = v; }
  void u16(std::uint16_t v) { putU16(extend(2), v); }
  void u32(std::uint32_t v) { putU32(extend(4), v); }
  void f64(double v) { putF64(extend(8), v); }

  // Starts a record; its length is patched by endRecord. Returns the record's offset.
  std::size_t beginRecord(std::uint16_t id);
  // Throws std::logic_error when the body outgrew kMaxRecordBody (a writer bug).
  void endRecord(std::size_t recordStart) {
    finishRecordLength(recordStart);
    if (sink_ && size_ - handedOn_ >= kHandOnBytes) handOn();
  }
  // A whole record with a body written by the caller in one piece.
  void record(std::uint16_t id, const void* body, std::size_t n);

  // Replaces n bytes written earlier, at `offset`.
  void patch(std::size_t offset, const void* bytes, std::size_t n);
  // With a sink: hands on every byte not yet handed on and every patch kept aside, and
  // returns once the sink has taken them all.
  void handOnTheRest();

 private:
  static constexpr std::size_t kHandOnBytes = 1u << 20;
  static constexpr std::size_t kWindowBytes = 4u << 20;
  void finishRecordLength(std::size_t recordStart);
  void handOn();
  // Waits for the sink to take what was handed on, and keeps only the rest in memory.
  void recycle();
  void grow(std::size_t n);
  // The memory in use (whole_ without a sink, window_ with one) takes `size` bytes, its size
  // running ahead of what is written in steps; bytes_ and room_ follow it.
  void resizeMemory(std::size_t size);
  std::size_t memoryCapacity() const { return sink_ ? window_.capacity() : whole_.capacity(); }

  std::vector<std::uint8_t> whole_;
  LargeBuffer<std::uint8_t> window_;
  std::uint8_t* bytes_ = nullptr;  // the bytes from base_ on
  std::size_t room_ = 0;           // how many of them there is room for
  std::size_t base_ = 0;           // the offset of bytes_[0]
  std::size_t size_ = 0;
  FileBytesSink* sink_ = nullptr;
  std::size_t handedOn_ = 0;  // bytes before this went to the sink
  struct LatePatch {
    std::size_t offset;
    std::size_t size;
    std::size_t kept;  // where its bytes are in keptBytes_
  };
  std::vector<LatePatch> latePatches_;
  std::vector<std::uint8_t> keptBytes_;
};

// A record whose body is one 16-bit value.
void u16Record(Biff8Buffer& out, std::uint16_t id, std::uint16_t value);
// The BOF record that begins a substream of kind `substream` (bof::kWorkbookGlobals,
// bof::kWorksheet) in a BIFF8 file.
void bofRecord(Biff8Buffer& out, std::uint16_t substream);

// True when every character fits one byte, so BIFF8 may store it "compressed".
bool fitsCompressed(std::u16string_view text);

// The characters of a BIFF8 string with their option byte first (0 compressed, 1 UTF-16).
void appendFlaggedChars(Biff8Buffer& out, std::u16string_view text);
// ShortXLUnicodeString (8-bit length) and XLUnicodeString (16-bit length).
void appendShortString(Biff8Buffer& out, std::u16string_view text);
void appendString(Biff8Buffer& out, std::u16string_view text);

}  // namespace spreadsheet::xls
