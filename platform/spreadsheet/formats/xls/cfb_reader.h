#pragma once
// Reads streams out of an OLE2 compound file (the container of .xls workbooks). Every sector
// number, chain and size is checked against the file; a broken file throws ReadFailure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet::xls::reading {

bool hasCompoundFileSignature(std::span<const std::uint8_t> bytes);

class CompoundFile {
 public:
  // Parses header, FAT (through the DIFAT) and directory. Throws ReadFailure.
  explicit CompoundFile(std::span<const std::uint8_t> bytes);

  // True when the root storage holds a stream of that name (ASCII, letter case ignored).
  bool hasStream(std::string_view name) const;
  // The content of the root storage's stream of that name, or nullopt when there is none.
  // A stream stored in consecutive sectors is not copied: `bytes` then points into the file.
  struct Stream {
    std::vector<std::uint8_t> copy;
    std::span<const std::uint8_t> bytes;
  };
  std::optional<Stream> readStream(std::string_view name) const;

 private:
  struct DirEntry {
    std::u16string name;
    std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };

  std::span<const std::uint8_t> sector(std::uint32_t id) const;
  std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& fat,
                                   std::uint32_t unitCount, std::uint64_t unitsNeeded,
                                   const char* what) const;
  std::vector<std::uint8_t> readRegular(std::uint32_t start, std::uint64_t size,
                                        const char* what) const;
  // The file bytes of a stream whose sectors follow one another, or an empty span.
  std::span<const std::uint8_t> contiguous(std::uint32_t start, std::uint64_t size) const;
  std::vector<std::uint8_t> readMini(std::uint32_t start, std::uint64_t size) const;
  void loadFat(std::uint32_t fatSectorCount, std::uint32_t firstDifat,
               std::uint32_t difatSectorCount);
  void loadDirectory(std::uint32_t firstDirSector);
  const DirEntry* findInRoot(std::string_view name) const;

  std::span<const std::uint8_t> file_;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t miniSectorSize_ = 64;
  std::uint32_t miniCutoff_ = 4096;
  std::uint32_t sectorCount_ = 0;  // sectors present in the file, the last may be short
  std::uint32_t firstMiniFat_ = 0;
  std::uint32_t miniFatSectorCount_ = 0;
  std::vector<std::uint32_t> fat_;
  std::vector<DirEntry> dir_;
};

}  // namespace spreadsheet::xls::reading
