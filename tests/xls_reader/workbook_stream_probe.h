#pragma once
// Finds the places to damage in a version 3 compound file holding a "Workbook" stream:
// header fields, FAT entries, directory entries and the records of the stream.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace xls_reader_test {

class WorkbookStreamProbe {
 public:
  explicit WorkbookStreamProbe(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {
    const std::size_t entry = directoryEntry(u"Workbook");
    streamStart_ = u32(entry + 116);
    streamSize_ = u32(entry + 120);
  }

  std::uint32_t u32(std::size_t offset) const {
    return bytes_.at(offset) | bytes_.at(offset + 1) << 8 | bytes_.at(offset + 2) << 16 |
           static_cast<std::uint32_t>(bytes_.at(offset + 3)) << 24;
  }
  void put32(std::size_t offset, std::uint32_t v) { put32(bytes_, offset, v); }
  static void put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
  }
  static std::size_t sectorOffset(std::uint32_t id) { return (std::size_t{id} + 1) * 512; }

  // File offset of the FAT entry of a sector.
  std::size_t fatEntry(std::uint32_t sector) const {
    return sectorOffset(u32(0x4C + 4 * (sector / 128))) + 4 * (sector % 128);
  }
  std::uint32_t next(std::uint32_t sector) const { return u32(fatEntry(sector)); }

  // File offset of the directory entry with that name.
  std::size_t directoryEntry(const std::u16string& name) const {
    for (std::uint32_t s = u32(0x30); s < 0xFFFFFFFA; s = next(s)) {
      for (std::size_t e = sectorOffset(s); e < sectorOffset(s) + 512; e += 128) {
        std::u16string entryName;
        for (std::size_t i = 0; i + 2 < bytes_.at(e + 64); i += 2) {
          entryName.push_back(static_cast<char16_t>(bytes_.at(e + i) | bytes_.at(e + i + 1) << 8));
        }
        if (entryName == name) return e;
      }
    }
    throw std::runtime_error("no such directory entry");
  }
  std::uint32_t directoryId(std::size_t entryOffset) const {
    std::uint32_t index = 0;
    for (std::uint32_t s = u32(0x30); s < 0xFFFFFFFA; s = next(s), index += 4) {
      if (entryOffset >= sectorOffset(s) && entryOffset < sectorOffset(s) + 512) {
        return index + static_cast<std::uint32_t>((entryOffset - sectorOffset(s)) / 128);
      }
    }
    throw std::runtime_error("entry outside the directory");
  }

  std::uint32_t streamStart() const { return streamStart_; }
  std::uint32_t streamSize() const { return streamSize_; }

  // The file byte at a position of the workbook stream.
  std::uint8_t& streamByte(std::size_t pos) {
    std::uint32_t sector = streamStart_;
    for (std::size_t i = 0; i < pos / 512; ++i) sector = next(sector);
    return bytes_.at(sectorOffset(sector) + pos % 512);
  }
  std::uint16_t stream16(std::size_t pos) {
    return static_cast<std::uint16_t>(streamByte(pos) | streamByte(pos + 1) << 8);
  }
  void putStream16(std::size_t pos, std::uint16_t v) {
    streamByte(pos) = static_cast<std::uint8_t>(v);
    streamByte(pos + 1) = static_cast<std::uint8_t>(v >> 8);
  }
  void putStream32(std::size_t pos, std::uint32_t v) {
    putStream16(pos, static_cast<std::uint16_t>(v));
    putStream16(pos + 2, static_cast<std::uint16_t>(v >> 16));
  }

  // Stream position of the header of the n-th record of a type.
  std::size_t record(std::uint16_t type, int n = 0) {
    for (std::size_t pos = 0; pos + 4 <= streamSize_; pos += 4 + stream16(pos + 2)) {
      if (stream16(pos) == type && n-- == 0) return pos;
    }
    throw std::runtime_error("no such record");
  }

 private:
  std::vector<std::uint8_t>& bytes_;
  std::uint32_t streamStart_ = 0;
  std::uint32_t streamSize_ = 0;
};

}  // namespace xls_reader_test
