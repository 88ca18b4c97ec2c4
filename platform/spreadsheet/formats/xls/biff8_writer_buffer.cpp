#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"

#include <algorithm>
#include <stdexcept>

namespace spreadsheet::xls {

void Biff8Buffer::grow(std::size_t n) {
  if (sink_ && handedOn_ > base_ && size_ - base_ + n > kWindowBytes) recycle();
  const std::size_t needed = size_ - base_ + n;
  if (needed <= data_.size()) return;
  // Steps of 64 KiB within the reserved memory, doubling beyond it.
  std::size_t size = std::max(needed, data_.size() + 65536);
  if (size > data_.capacity()) {
    size = std::max(size, 2 * data_.capacity());
    if (sink_) sink_->settle();  // the sink may still be reading the memory about to move
  }
  data_.resize(size);
}

std::vector<std::uint8_t> Biff8Buffer::release() {
  data_.resize(size_);
  size_ = 0;
  return std::move(data_);
}

std::size_t Biff8Buffer::beginRecord(std::uint16_t id) {
  const std::size_t start = size_;
  std::uint8_t* p = extend(4);
  putU16(p, id);
  putU16(p + 2, 0);
  return start;
}

void Biff8Buffer::finishRecordLength(std::size_t recordStart) {
  const std::size_t body = size_ - recordStart - 4;
  if (body > kMaxRecordBody) throw std::logic_error("BIFF8 record body too long");
  putU16(data_.data() + (recordStart - base_) + 2, static_cast<std::uint16_t>(body));
}

void Biff8Buffer::patch(std::size_t offset, const void* bytes, std::size_t n) {
  if (offset >= handedOn_) {
    std::memcpy(data_.data() + (offset - base_), bytes, n);
    return;
  }
  latePatches_.push_back({offset, n, keptBytes_.size()});
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  keptBytes_.insert(keptBytes_.end(), first, first + n);
}

void Biff8Buffer::handOn() {
  sink_->write(handedOn_, {data_.data() + (handedOn_ - base_), size_ - handedOn_});
  handedOn_ = size_;
}

void Biff8Buffer::recycle() {
  sink_->settle();
  std::memmove(data_.data(), data_.data() + (handedOn_ - base_), size_ - handedOn_);
  base_ = handedOn_;
}

void Biff8Buffer::handOnTheRest() {
  if (!sink_) return;
  if (size_ > handedOn_) handOn();
  // The sink writes in order, so each patch lands over the bytes it replaces.
  for (const LatePatch& late : latePatches_) {
    sink_->write(late.offset, {keptBytes_.data() + late.kept, late.size});
  }
  sink_->settle();
  latePatches_.clear();
  keptBytes_.clear();
}

void Biff8Buffer::record(std::uint16_t id, const void* body, std::size_t n) {
  const std::size_t start = beginRecord(id);
  append(body, n);
  endRecord(start);
}

bool fitsCompressed(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

void appendFlaggedChars(Biff8Buffer& out, std::u16string_view text) {
  if (fitsCompressed(text)) {
    std::uint8_t* p = out.extend(1 + text.size());
    *p++ = 0;
    for (char16_t c : text) *p++ = static_cast<std::uint8_t>(c);
  } else {
    std::uint8_t* p = out.extend(1 + 2 * text.size());
    *p++ = 1;
    for (char16_t c : text) {
      putU16(p, c);
      p += 2;
    }
  }
}

void appendShortString(Biff8Buffer& out, std::u16string_view text) {
  out.u8(static_cast<std::uint8_t>(text.size()));
  appendFlaggedChars(out, text);
}

void appendString(Biff8Buffer& out, std::u16string_view text) {
  out.u16(static_cast<std::uint16_t>(text.size()));
  appendFlaggedChars(out, text);
}

}  // namespace spreadsheet::xls
