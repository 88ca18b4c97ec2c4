/*
 * Builds BIFF8 records in a byte buffer that either keeps the whole file in a vector or, given a
 * sink, streams it out through a reused window. A record is opened by beginRecord with a zero
 * length and filled through extend. endRecord then patches the length, and with a sink hands on
 * everything pending once at least a megabyte has built up. Offsets are whole-file offsets that
 * base_ maps into the window. Patches to bytes already handed on wait in latePatches_ until
 * handOnTheRest, which the writer calls last.
 */
#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls {

void Biff8Buffer::reserve(std::size_t bytes) {
  if (sink_) {
    window_.reserve(std::min(bytes, kWindowBytes));
  } else {
    whole_.reserve(bytes);
  }
  // reserve may move the storage, so this re-points bytes_ at it and sets room_ to its size.
  resizeMemory(room_);
}

void Biff8Buffer::grow(std::size_t n) {
  // Example: base_ 0, handedOn_ 1 MiB, size_ 4 MiB−10 and n 20 overflow the 4 MiB window.
  // recycle() keeps the 3 MiB−10 unsent bytes and sets base_ to 1 MiB, so needed drops below
  // room_.
  if (sink_ && handedOn_ > base_ && size_ - base_ + n > kWindowBytes) recycle();
  const std::size_t needed = size_ - base_ + n;
  if (needed <= room_) return;
  // Steps of 64 KiB within the reserved memory, doubling beyond it.
  std::size_t size = std::max(needed, room_ + 65536);
  if (size > memoryCapacity()) {
    size = std::max(size, 2 * memoryCapacity());
    // A new block means the old one is freed, so the sink must finish any pending write from it
    // first.
    if (sink_) sink_->settle();  // the sink may still be reading the memory about to move
  }
  resizeMemory(size);
}

void Biff8Buffer::resizeMemory(std::size_t size) {
  if (sink_) {
    window_.resize(size);
    bytes_ = window_.data();
  } else {
    whole_.resize(size);
    bytes_ = whole_.data();
  }
  room_ = size;
}

std::vector<std::uint8_t> Biff8Buffer::release() {
  whole_.resize(size_);
  size_ = 0;
  bytes_ = nullptr;
  room_ = 0;
  return std::move(whole_);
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
  // A record ends before any of its bytes are handed on, so its start still lies in memory at or
  // after base_.
  putU16(bytes_ + (recordStart - base_) + 2, static_cast<std::uint16_t>(body));
}

void Biff8Buffer::patch(std::size_t offset, const void* bytes, std::size_t n) {
  // Only bytes not yet handed on are still in memory; earlier ones are kept aside for
  // handOnTheRest.
  if (offset >= handedOn_) {
    std::memcpy(bytes_ + (offset - base_), bytes, n);
    return;
  }
  latePatches_.push_back({offset, n, keptBytes_.size()});
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  keptBytes_.insert(keptBytes_.end(), first, first + n);
}

void Biff8Buffer::handOn() {
  sink_->write(handedOn_, {bytes_ + (handedOn_ - base_), size_ - handedOn_});
  handedOn_ = size_;
}

void Biff8Buffer::recycle() {
  sink_->settle();
  // The kept bytes and the start of the window can overlap, hence memmove.
  std::memmove(bytes_, bytes_ + (handedOn_ - base_), size_ - handedOn_);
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

void u16Record(Biff8Buffer& out, std::uint16_t id, std::uint16_t value) {
  std::uint8_t body[2];
  putU16(body, value);
  out.record(id, body, 2);
}

void bofRecord(Biff8Buffer& out, std::uint16_t substream) {
  std::uint8_t body[16] = {};
  putU16(body, bof::kBiff8);
  putU16(body + 2, substream);
  putU16(body + 4, 0x0DBB);  // build
  putU16(body + 6, 0x07CC);  // year
  putU32(body + 12, 0x06);   // lowest version that can read the file
  out.record(record_type::kBof, body, sizeof body);
}

bool fitsCompressed(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

void appendFlaggedChars(Biff8Buffer& out, std::u16string_view text) {
  // Example: "Ab" becomes 00 41 62 compressed; any character above 0xFF makes it 01 41 00 62 00.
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
  // The length counts characters, not bytes, in either form.
  out.u8(static_cast<std::uint8_t>(text.size()));
  appendFlaggedChars(out, text);
}

void appendString(Biff8Buffer& out, std::u16string_view text) {
  out.u16(static_cast<std::uint16_t>(text.size()));
  appendFlaggedChars(out, text);
}

}  // namespace spreadsheet::xls
