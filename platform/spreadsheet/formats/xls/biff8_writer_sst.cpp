/*
 * Builds the SST record while texts are added. SharedStringTable keeps each distinct text once in
 * an open-addressed hash index and writes it into the record as soon as it is new, starting
 * CONTINUE records whenever the current one is full. The constructor opens the SST record with
 * zeroed counts. add finds or inserts a text, and insert writes it through writeTexts, which tries
 * writeWhileFitting first and falls back to writeSplitting for a text that may cross records.
 * noteBucket keeps the start of every perBucket_-th string as the texts go out, and finish closes
 * the last record, patches the counts and appends EXTSST from those positions.
 */
#include "platform/spreadsheet/formats/xls/biff8_writer_sst.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls {

SharedStringTable::SharedStringTable(Biff8Buffer& out, std::size_t streamOffset,
                                     std::size_t expectedTexts)
    : out_(out), streamBase_(streamOffset - out.size()) {
  std::size_t slots = slots_.size();
  while (slots < 2 * expectedTexts) slots *= 2;
  if (slots != slots_.size()) rehash(slots);
  strings_.reserve(expectedTexts);
  // At most 128 buckets, of at least 8 strings.
  perBucket_ = std::max<std::size_t>(8, (expectedTexts + 127) / 128);
  sstStart_ = recordStart_ = out_.beginRecord(record_type::kSst);
  out_.u32(0);  // the counts, filled in by finish()
  out_.u32(0);
}

std::uint32_t SharedStringTable::insert(std::size_t slot, const CellValue& text, std::size_t hash) {
  const auto index = static_cast<std::uint32_t>(strings_.size());
  strings_.push_back(&text);
  // The slot stores index + 1 so that 0 can mark a free slot.
  slots_[slot] = Slot{index + 1, static_cast<std::uint32_t>(hash >> 32)};
  // Once the index is more than half full it doubles. The new text is written right after, so
  // texts go out in index order.
  if (2 * strings_.size() > slots_.size()) rehash(2 * slots_.size());
  writeTexts(strings_.data(), index, index + 1);
  return index;
}

void SharedStringTable::rehash(std::size_t slotCount) {
  slots_.assign(slotCount, Slot{0, 0});
  mask_ = slotCount - 1;
  for (std::size_t i = 0; i < strings_.size(); ++i) {
    const std::size_t hash = hashOf(*strings_[i]);
    // Uses linear probing as add does, with each string's hash recomputed from its text.
    std::size_t slot = hash & mask_;
    while (slots_[slot].index != 0) slot = (slot + 1) & mask_;
    slots_[slot] = Slot{static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hash >> 32)};
  }
}

void SharedStringTable::nextRecord() {
  out_.endRecord(recordStart_);
  recordStart_ = out_.beginRecord(record_type::kContinue);
}

void SharedStringTable::noteBucket(std::size_t at) {
  // The first string starts a bucket, and so does every perBucket_-th string after it.
  // offsetInRecord counts from the record's header.
  if (untilBucket_ == 0) {
    buckets_.push_back({static_cast<std::uint32_t>(streamBase_ + at),
                        static_cast<std::uint16_t>(at - recordStart_)});
    untilBucket_ = perBucket_;
  }
  --untilBucket_;
}

void SharedStringTable::writeTexts(const CellValue* const* texts, std::size_t from,
                                   std::size_t to) {
  while (from < to) {
    from = writeWhileFitting(texts, from, to);
    if (from < to) writeSplitting(texts[from++]->asText());
  }
}

std::size_t SharedStringTable::writeWhileFitting(const CellValue* const* texts, std::size_t from,
                                                 std::size_t to) {
  // The room left in the record is taken at once and what is not used given back, so the
  // buffer is asked once for a record's worth of texts rather than once for each.
  const std::size_t room = this->room();
  const std::size_t start = out_.size();
  std::uint8_t* const first = out_.extend(room);
  std::size_t used = 0;
  std::size_t i = from;
  for (; i < to; ++i) {
    const std::string_view utf8 = texts[i]->asText();
    const bool ascii = isAscii(utf8);
    // Never more UTF-16 units than UTF-8 bytes.
    if ((ascii ? 3 + utf8.size() : 3 + 2 * utf8.size()) > room - used) break;
    noteBucket(start + used);
    std::uint8_t* p = first + used;
    std::size_t length = utf8.size();
    bool compressed = true;
    if (ascii) {
      std::memcpy(p + 3, utf8.data(), length);
    } else {
      char16_t unitsOr;
      // unitsOr is the OR of all units, so a value below 0x100 means every unit fits in one byte.
      length = utf8ToUtf16Le(utf8, p + 3, unitsOr);
      compressed = unitsOr < 0x100;
      if (compressed) {
        // Moves each unit's low byte down in place; k starts at 1 because unit 0's low byte is
        // already at p[3].
        for (std::size_t k = 1; k < length; ++k) p[3 + k] = p[3 + 2 * k];
      }
    }
    putU16(p, static_cast<std::uint16_t>(length));
    p[2] = compressed ? 0 : 1;
    used += 3 + length * (compressed ? 1 : 2);
  }
  // Gives back the room that was not used; for example, 8000 bytes taken and 30 used leaves the
  // buffer 30 bytes longer.
  out_.truncate(start + used);
  return i;
}

void SharedStringTable::writeSplitting(std::string_view utf8) {
  const bool ascii = isAscii(utf8);
  if (!ascii) utf8ToUtf16(utf8, units_);
  const std::size_t length = ascii ? utf8.size() : units_.size();
  const bool compressed = ascii || fitsCompressed(units_);
  const std::size_t charSize = compressed ? 1 : 2;
  // The length, the option byte and the first character never part.
  if (room() < 3 + (length == 0 ? 0 : charSize)) nextRecord();
  noteBucket(out_.size());
  out_.u16(static_cast<std::uint16_t>(length));
  out_.u8(compressed ? 0 : 1);
  std::size_t done = 0;
  while (done < length) {
    // After a split, each CONTINUE record starts with one option byte, so less room is left. For
    // two-byte characters, an odd byte of room stays unused.
    const std::size_t n = std::min(length - done, room() / charSize);
    std::uint8_t* p = out_.extend(n * charSize);
    if (ascii) {
      std::memcpy(p, utf8.data() + done, n);
    } else if (compressed) {
      for (std::size_t k = 0; k < n; ++k) p[k] = static_cast<std::uint8_t>(units_[done + k]);
    } else if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, units_.data() + done, 2 * n);  // UTF-16LE as it is in memory
    } else {
      for (std::size_t k = 0; k < n; ++k) putU16(p + 2 * k, units_[done + k]);
    }
    done += n;
    if (done < length) {
      // Characters go on in a CONTINUE record that repeats the option byte.
      nextRecord();
      out_.u8(compressed ? 0 : 1);
    }
  }
}

void SharedStringTable::finish() {
  out_.endRecord(recordStart_);
  std::uint8_t counts[8];
  // First comes the number of references counted by add, repeats included, then the number of
  // distinct texts.
  putU32(counts, references_);
  putU32(counts + 4, static_cast<std::uint32_t>(strings_.size()));
  out_.patch(sstStart_ + 4, counts, sizeof counts);

  const std::size_t start = out_.beginRecord(record_type::kExtSst);
  // The strings per bucket come first, then each bucket's stream position, its offset and a
  // reserved zero.
  out_.u16(static_cast<std::uint16_t>(perBucket_));
  for (const Bucket& bucket : buckets_) {
    out_.u32(bucket.streamPosition);
    out_.u16(bucket.offsetInRecord);
    out_.u16(0);
  }
  out_.endRecord(start);
}

}  // namespace spreadsheet::xls
