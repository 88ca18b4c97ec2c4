#pragma once
// The record layer of a BIFF workbook stream: records of type, length and data, the CONTINUE
// records that extend a long record, and little-endian field access.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"

namespace spreadsheet::xls::reading {

using Bytes = std::span<const std::uint8_t>;

inline std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

namespace record_type {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kCodepage = 0x0042;
inline constexpr std::uint16_t kDefColWidth = 0x0055;
inline constexpr std::uint16_t kColInfo = 0x007D;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kPalette = 0x0092;
inline constexpr std::uint16_t kStandardWidth = 0x0099;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kMergedCells = 0x00E5;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kDefaultRowHeight = 0x0225;
inline constexpr std::uint16_t kWindow2 = 0x023E;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kFormat = 0x041E;
inline constexpr std::uint16_t kBof = 0x0809;
// BOF records of BIFF2, BIFF3 and BIFF4, which this reader does not take.
inline constexpr std::uint16_t kBofBiff2 = 0x0009;
inline constexpr std::uint16_t kBofBiff3 = 0x0209;
inline constexpr std::uint16_t kBofBiff4 = 0x0409;
}  // namespace record_type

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
