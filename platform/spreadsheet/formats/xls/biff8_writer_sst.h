#pragma once
// The shared string table: every distinct cell text once, referenced by index from LABELSST.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/model/large_buffer.h"
#include "platform/spreadsheet/types/cell_value.h"

namespace spreadsheet::xls {

// Each new text goes into the record as it comes; until finish() only the table writes to
// `out`.
class SharedStringTable {
 public:
  // Starts the SST record at the end of `out`, which is `streamOffset` bytes into the
  // workbook stream; each text added from now on goes out as soon as it is new. The text
  // must stay where it is until finish(). `expectedTexts` (at least the texts to be added,
  // repeats included) sizes the index and spaces the EXTSST buckets.
  SharedStringTable(Biff8Buffer& out, std::size_t streamOffset, std::size_t expectedTexts);
  SharedStringTable(const SharedStringTable&) = delete;
  SharedStringTable& operator=(const SharedStringTable&) = delete;

  // The index of a cell's text, adding it when new. The cell must stay where it is until
  // finish().
  std::uint32_t add(const CellValue& text) { return add(text, hashOf(text)); }
  std::uint32_t add(const CellValue& text, std::size_t hash) {
    ++references_;
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const Slot entry = slots_[slot];
      if (entry.index == 0) return insert(slot, text, hash);
      if (entry.check == check && strings_[entry.index - 1]->asText() == text.asText()) {
        return entry.index - 1;
      }
    }
  }
  static std::size_t hashOf(const CellValue& text) {
    return std::hash<std::string_view>()(text.asText());
  }
  // Asks the processor for the slot where a text of this hash is looked for first.
  void prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

  // Ends the SST record (split into CONTINUE records as BIFF8 requires), fills in its counts
  // and appends EXTSST.
  void finish();

 private:
  std::uint32_t insert(std::size_t slot, const CellValue& text, std::size_t hash);
  void rehash(std::size_t slotCount);

  // Writes texts[from] to texts[to - 1].
  void writeTexts(const CellValue* const* texts, std::size_t from, std::size_t to);
  // Writes texts from `from` on, up to `to`, while each fits in the record being written as
  // it is (most do), converted straight into it; returns the first not written.
  std::size_t writeWhileFitting(const CellValue* const* texts, std::size_t from, std::size_t to);
  // Writes a text that may run on into CONTINUE records.
  void writeSplitting(std::string_view utf8);
  // Keeps the position of every perBucket_-th string, which starts at `at` (an offset of
  // out_), for EXTSST.
  void noteBucket(std::size_t at);
  // The room left in the record being written, and the move to a CONTINUE record.
  std::size_t room() const { return kMaxRecordBody - (out_.size() - recordStart_ - 4); }
  void nextRecord();

  // Open addressing: a slot holds a string's index + 1, 0 when free, and the high half of its
  // hash, so that a probe rarely needs to look at another string; at most half are used.
  struct Slot {
    std::uint32_t index;
    std::uint32_t check;
  };
  // Both large for a large table, so in huge pages aligned to them: a block of 4 MiB at any
  // other address would take three.
  LargeBuffer<Slot> slots_ = LargeBuffer<Slot>(1024, Slot{0, 0});
  std::size_t mask_ = 1023;
  // Each distinct text where it is (eight bytes where its characters and size would take
  // sixteen).
  LargeBuffer<const CellValue*> strings_;
  std::uint32_t references_ = 0;

  // Where a string starts, for EXTSST: its stream position and its offset from the start of
  // the record that holds it; one every perBucket_ strings.
  struct Bucket {
    std::uint32_t streamPosition;
    std::uint16_t offsetInRecord;
  };
  Biff8Buffer& out_;
  std::size_t streamBase_;  // the stream offset of out_'s byte 0
  std::size_t sstStart_;
  std::size_t recordStart_;
  std::size_t perBucket_;
  std::size_t untilBucket_ = 0;  // strings to go before the next bucket starts
  std::vector<Bucket> buckets_;
  std::u16string units_;  // scratch for one text's UTF-16
};

// Adds many texts to a table, each index appended to `indexes` in order. Each text's slot is
// fetched while the texts before it are looked up, so that a large table's cache misses
// overlap instead of coming one after another.
class SharedStringAdder {
 public:
  SharedStringAdder(SharedStringTable& table, std::vector<std::uint32_t>& indexes)
      : table_(table), indexes_(indexes) {}
  void add(const CellValue& text) {
    if (pending_ == kAhead) takeOldest();
    const std::size_t hash = SharedStringTable::hashOf(text);
    table_.prefetch(hash);
    ring_[(first_ + pending_++) % kAhead] = {&text, hash};
  }
  void finish() {
    while (pending_ > 0) takeOldest();
  }

 private:
  static constexpr std::size_t kAhead = 16;
  void takeOldest() {
    const Pending& oldest = ring_[first_];
    indexes_.push_back(table_.add(*oldest.text, oldest.hash));
    first_ = (first_ + 1) % kAhead;
    --pending_;
  }

  struct Pending {
    const CellValue* text;
    std::size_t hash;
  };
  SharedStringTable& table_;
  std::vector<std::uint32_t>& indexes_;
  Pending ring_[kAhead];
  std::size_t first_ = 0, pending_ = 0;
};

}  // namespace spreadsheet::xls
