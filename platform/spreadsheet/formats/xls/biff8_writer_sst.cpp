#include "platform/spreadsheet/formats/xls/biff8_writer_sst.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls {
namespace {

// Where a string starts, for EXTSST: its stream position and its offset from the start of
// the record that holds it.
struct Bucket {
  std::uint32_t streamPosition;
  std::uint16_t offsetInRecord;
};

// Writes record bodies that continue in CONTINUE records when full.
class ContinuedRecord {
 public:
  ContinuedRecord(Biff8Buffer& out, std::uint16_t id) : out_(out) { start_ = out_.beginRecord(id); }
  std::size_t room() const { return kMaxRecordBody - (out_.size() - start_ - 4); }
  std::size_t recordStart() const { return start_; }
  void next() {
    out_.endRecord(start_);
    start_ = out_.beginRecord(record_type::kContinue);
  }
  void finish() { out_.endRecord(start_); }

 private:
  Biff8Buffer& out_;
  std::size_t start_;
};

}  // namespace

void SharedStringTable::reserve(std::size_t texts) {
  std::size_t slots = slots_.size();
  while (slots < 2 * texts) slots *= 2;
  if (slots != slots_.size()) rehash(slots);
  strings_.reserve(texts);
}

std::uint32_t SharedStringTable::insert(std::size_t slot, std::string_view utf8, std::size_t hash) {
  const auto index = static_cast<std::uint32_t>(strings_.size());
  strings_.push_back(utf8);
  textBytes_ += utf8.size();
  slots_[slot] = Slot{index + 1, static_cast<std::uint32_t>(hash >> 32)};
  if (2 * strings_.size() > slots_.size()) rehash(2 * slots_.size());
  return index;
}

std::size_t SharedStringTable::maxBytes() const {
  // A character takes at most two bytes and never fewer UTF-8 bytes; each string has a 3-byte
  // header, each record a 4-byte header and perhaps an option byte; EXTSST has 128 entries.
  const std::size_t body = 8 + 3 * strings_.size() + 2 * textBytes_;
  return body + (body / (kMaxRecordBody - 8) + 1) * 5 + 4 + 2 + 128 * 8;
}

void SharedStringTable::rehash(std::size_t slotCount) {
  slots_.assign(slotCount, Slot{0, 0});
  mask_ = slotCount - 1;
  for (std::size_t i = 0; i < strings_.size(); ++i) {
    const std::size_t hash = hashOf(strings_[i]);
    std::size_t slot = hash & mask_;
    while (slots_[slot].index != 0) slot = (slot + 1) & mask_;
    slots_[slot] = Slot{static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hash >> 32)};
  }
}

void SharedStringTable::write(Biff8Buffer& out, std::size_t streamOffset) const {
  const std::size_t base = streamOffset - out.size();
  const std::size_t perBucket = std::max<std::size_t>(8, (strings_.size() + 127) / 128);
  std::vector<Bucket> buckets;
  buckets.reserve(strings_.size() / perBucket + 1);

  ContinuedRecord record(out, record_type::kSst);
  out.u32(references_);
  out.u32(static_cast<std::uint32_t>(strings_.size()));
  std::u16string text;
  for (std::size_t i = 0; i < strings_.size(); ++i) {
    // ASCII, the most common text, is stored compressed as it is; others go through UTF-16.
    const std::string_view utf8 = strings_[i];
    const bool ascii = isAscii(utf8);
    if (!ascii) utf8ToUtf16(utf8, text);
    const std::size_t length = ascii ? utf8.size() : text.size();
    const bool compressed = ascii || fitsCompressed(text);
    const std::size_t charSize = compressed ? 1 : 2;
    // The length, the option byte and the first character never part.
    if (record.room() < 3 + (length == 0 ? 0 : charSize)) record.next();
    if (i % perBucket == 0) {
      buckets.push_back({static_cast<std::uint32_t>(base + out.size()),
                         static_cast<std::uint16_t>(out.size() - record.recordStart())});
    }
    out.u16(static_cast<std::uint16_t>(length));
    out.u8(compressed ? 0 : 1);
    std::size_t done = 0;
    while (done < length) {
      const std::size_t n = std::min(length - done, record.room() / charSize);
      std::uint8_t* p = out.extend(n * charSize);
      if (ascii) {
        std::memcpy(p, utf8.data() + done, n);
      } else if (compressed) {
        for (std::size_t k = 0; k < n; ++k) p[k] = static_cast<std::uint8_t>(text[done + k]);
      } else if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, text.data() + done, 2 * n);  // UTF-16LE as it is in memory
      } else {
        for (std::size_t k = 0; k < n; ++k) putU16(p + 2 * k, text[done + k]);
      }
      done += n;
      if (done < length) {
        // Characters go on in a CONTINUE record that repeats the option byte.
        record.next();
        out.u8(compressed ? 0 : 1);
      }
    }
  }
  record.finish();

  const std::size_t start = out.beginRecord(record_type::kExtSst);
  out.u16(static_cast<std::uint16_t>(perBucket));
  for (const Bucket& bucket : buckets) {
    out.u32(bucket.streamPosition);
    out.u16(bucket.offsetInRecord);
    out.u16(0);
  }
  out.endRecord(start);
}

}  // namespace spreadsheet::xls
