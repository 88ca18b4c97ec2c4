#pragma once
// The record layer of a BIFF workbook stream: records of type, length and data, the CONTINUE
// records that extend a long record, and little-endian field access.

#include <cstdint>
#include <cstring>
#include <span>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"
#include "platform/spreadsheet/formats/xls/biff_stream_window.h"
#include "platform/spreadsheet/formats/xls/little_endian.h"

namespace spreadsheet::xls::reading {

using Bytes = std::span<const std::uint8_t>;

using xls::le16;
using xls::le32;
using xls::leF64;

struct Record {
  std::uint16_t type = 0;
  Bytes data;
};

// Reads records in order from a position of the stream. A record's data stays valid until
// the next call of next() or nextContinue().
class RecordReader {
 public:
  RecordReader(StreamWindow& stream, std::uint64_t offset)
      : stream_(stream), pos_(offset), groupStart_(offset) {
    if (offset > stream.size()) failDamaged("工作表的位置超出工作簿流");
  }

  // The next record; false at the end of the stream. A record running past the end of the
  // stream throws ReadFailure.
  bool next(Record& record) {
    groupStart_ = pos_;
    return read(record);
  }

  // Where the record read last starts in the stream.
  std::uint64_t recordStart() const { return groupStart_; }
  // Where the record after it starts.
  std::uint64_t nextStart() const { return pos_; }

  // The data of the CONTINUE record directly after what was read, if one follows. The data
  // read before it need not stay valid: a long record is taken one part at a time.
  bool nextContinue(Bytes& data) {
    if (!continueFollows()) return false;
    groupStart_ = pos_;
    Record r;
    read(r);
    data = r.data;
    return true;
  }

 private:
  bool read(Record& record) {
    // Nearly every record lies whole in what the window holds.
    const auto [held, count] = stream_.held(pos_);
    if (count >= 4 && count - 4 >= le16(held + 2)) {
      record.type = le16(held);
      record.data = Bytes(held + 4, le16(held + 2));
      pos_ += 4 + record.data.size();
      return true;
    }
    return readAcrossWindow(record);
  }
  bool readAcrossWindow(Record& record) {
    if (pos_ + 4 > stream_.size()) {
      if (pos_ < stream_.size()) failDamaged("记录头被截断");
      return false;
    }
    const std::uint8_t* header = stream_.bytes(pos_, 4, groupStart_);
    record.type = le16(header);
    const std::uint16_t length = le16(header + 2);
    if (pos_ + 4 + length > stream_.size()) failDamaged("记录长度超出工作簿流末尾");
    record.data = Bytes(stream_.bytes(pos_, 4 + std::size_t{length}, groupStart_) + 4, length);
    pos_ += 4 + std::size_t{length};
    return true;
  }
  bool continueFollows() {
    return pos_ + 4 <= stream_.size() &&
           le16(stream_.bytes(pos_, 2, groupStart_)) == record_type::kContinue;
  }

  StreamWindow& stream_;
  std::uint64_t pos_;
  std::uint64_t groupStart_;  // where the record read last and its continuations begin
};

// Throws when a record is shorter than its fixed fields.
inline void requireLength(const Record& record, std::size_t length) {
  if (record.data.size() < length) failDamaged("记录长度不足");
}

}  // namespace spreadsheet::xls::reading
