#pragma once
// The shared string table: every distinct cell text once, referenced by index from LABELSST.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"

namespace spreadsheet::xls {

class SharedStringTable {
 public:
  // Room for about this many distinct texts before the index grows.
  void reserve(std::size_t texts);
  // The index of the text, adding it when new. The text must outlive the table.
  std::uint32_t add(std::string_view utf8) {
    ++references_;
    const std::size_t hash = std::hash<std::string_view>()(utf8);
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const Slot entry = slots_[slot];
      if (entry.index == 0) return insert(slot, utf8, hash);
      if (entry.check == check && strings_[entry.index - 1] == utf8) return entry.index - 1;
    }
  }
  std::size_t uniqueCount() const { return strings_.size(); }
  // At most the size of what write() appends.
  std::size_t maxBytes() const;

  // SST (split into CONTINUE records as BIFF8 requires) and EXTSST. `streamOffset` is the
  // position in the workbook stream at which `out` currently ends.
  void write(Biff8Buffer& out, std::size_t streamOffset) const;

 private:
  std::uint32_t insert(std::size_t slot, std::string_view utf8, std::size_t hash);
  void rehash(std::size_t slotCount);

  // Open addressing: a slot holds a string's index + 1, 0 when free, and the high half of its
  // hash, so that a probe rarely needs to look at another string; at most half are used.
  struct Slot {
    std::uint32_t index;
    std::uint32_t check;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1024, Slot{0, 0});
  std::size_t mask_ = 1023;
  std::vector<std::size_t> hashes_;
  std::vector<std::string_view> strings_;
  std::size_t textBytes_ = 0;  // UTF-8 bytes of the distinct texts
  std::uint32_t references_ = 0;
};

}  // namespace spreadsheet::xls
