#pragma once
// The workbook stream as the record layer reads it: straight from memory when the whole
// stream is there, otherwise through a window of its bytes that moves on as records are
// read, so that a large file is never held whole beside the workbook read from it.

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/spreadsheet/formats/random_access_input.h"

namespace spreadsheet::xls::reading {

class StreamWindow {
 public:
  // `windowBytes` is what the window holds at least; it grows for a run of records read
  // together that is longer.
  StreamWindow(const RandomAccessInput& stream, std::size_t windowBytes);

  std::uint64_t size() const { return size_; }
  // What the window reads, and how much it holds at least: for a window of another thread.
  const RandomAccessInput& input() const { return stream_; }
  std::size_t windowBytes() const { return windowBytes_; }

  // The bytes the window holds from `offset` on, which lies within the stream: a pointer
  // and their count, which may be 0.
  std::pair<const std::uint8_t*, std::size_t> held(std::uint64_t offset) const {
    if (whole_) return {whole_ + offset, static_cast<std::size_t>(size_ - offset)};
    if (offset < start_ || offset >= start_ + filled_) return {nullptr, 0};
    return {buffer_.get() + (offset - start_), static_cast<std::size_t>(start_ + filled_ - offset)};
  }

  // The bytes [offset, offset + length), which lie within the stream. They stay valid, with
  // every other range from `keepFrom` (at most `offset`) on, until a range is asked for that
  // starts before `keepFrom`. Throws ReadFailure when the file has become shorter.
  const std::uint8_t* bytes(std::uint64_t offset, std::size_t length, std::uint64_t keepFrom) {
    if (whole_) return whole_ + offset;
    if (offset >= start_ && offset + length <= start_ + filled_) {
      return buffer_.get() + (offset - start_);
    }
    return move(offset, length, keepFrom);
  }

 private:
  const std::uint8_t* move(std::uint64_t offset, std::size_t length, std::uint64_t keepFrom);

  const RandomAccessInput& stream_;
  const std::uint64_t size_;
  const std::size_t windowBytes_;
  const std::uint8_t* whole_ = nullptr;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::uint64_t start_ = 0;  // the stream offset of the window's first byte
  std::size_t filled_ = 0;
};

}  // namespace spreadsheet::xls::reading
