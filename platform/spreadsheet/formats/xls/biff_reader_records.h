#pragma once
// The record layer of a BIFF workbook stream: records of type, length and data, the CONTINUE
// records that extend a long record, and little-endian field access.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls::reading {

using Bytes = std::span<const std::uint8_t>;

inline std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct Record {
  std::uint16_t type = 0;
  Bytes data;
  std::size_t offset = 0;  // of the record header in the stream
};

class RecordReader {
 public:
  RecordReader(Bytes stream, std::size_t offset) : stream_(stream), pos_(offset) {
    if (offset > stream.size()) failDamaged("工作表的位置超出工作簿流");
  }

  // The next record; false at the end of the stream. A record running past the end of the
  // stream throws ReadFailure.
  bool next(Record& record) {
    if (pos_ + 4 > stream_.size()) {
      if (pos_ < stream_.size()) failDamaged("记录头被截断");
      return false;
    }
    const std::uint8_t* p = stream_.data() + pos_;
    const std::uint16_t length = le16(p + 2);
    if (pos_ + 4 + length > stream_.size()) failDamaged("记录长度超出工作簿流末尾");
    record.type = le16(p);
    record.data = Bytes(p + 4, length);
    record.offset = pos_;
    pos_ += 4 + std::size_t{length};
    return true;
  }

  // Consumes the CONTINUE records directly after the current record, appending their data.
  void takeContinues(std::vector<Bytes>& segments) {
    while (pos_ + 4 <= stream_.size() && le16(stream_.data() + pos_) == record_type::kContinue) {
      Record r;
      next(r);
      segments.push_back(r.data);
    }
  }

 private:
  Bytes stream_;
  std::size_t pos_;
};

// Throws when a record is shorter than its fixed fields.
inline void requireLength(const Record& record, std::size_t length) {
  if (record.data.size() < length) failDamaged("记录长度不足");
}

}  // namespace spreadsheet::xls::reading
