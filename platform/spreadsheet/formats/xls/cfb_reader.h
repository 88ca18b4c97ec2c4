#pragma once
// Reads streams out of an OLE2 compound file (the container of .xls workbooks). Every sector
// number, chain and size is checked against the file; a broken file throws ReadFailure. The
// file is read where its parts are needed: a large stream is not read here at all but
// handed on as a map of where its bytes lie.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/formats/random_access_input.h"

namespace spreadsheet::xls::reading {

class CompoundFile {
 public:
  // Reads header, FAT (through the DIFAT) and directory. Throws ReadFailure. `file` must
  // outlive the compound file and the streams it opens.
  explicit CompoundFile(const RandomAccessInput& file);

  // True when the root storage holds a stream of that name (ASCII, letter case ignored).
  bool hasStream(std::string_view name) const;

  // A stream of the root storage. A small stream (stored in mini sectors) is copied; a
  // large one is read from the file, sector run by sector run, when asked for.
  class Stream final : public RandomAccessInput {
   public:
    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;
    std::span<const std::uint8_t> inMemory() const override;

   private:
    friend class CompoundFile;
    // Consecutive sectors: `length` bytes of the stream from `streamOffset` on lie in the
    // file from `fileOffset` on.
    struct Run {
      std::uint64_t streamOffset, fileOffset, length;
    };
    const RandomAccessInput* file_ = nullptr;
    std::vector<Run> runs_;
    std::vector<std::uint8_t> copy_;
    std::uint64_t size_ = 0;
  };
  // The root storage's stream of that name, or nullopt when there is none.
  std::optional<Stream> readStream(std::string_view name) const;

 private:
  struct DirEntry {
    std::u16string name;
    std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };
  using Sector = std::span<const std::uint8_t>;

  // The sectors `ids`, read into `buffer` with one read per run of consecutive numbers. Only
  // the file's last sector may come back short.
  std::vector<Sector> readSectors(const std::vector<std::uint32_t>& ids,
                                  std::vector<std::uint8_t>& buffer) const;
  std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& fat,
                                   std::uint32_t unitCount, std::uint64_t unitsNeeded,
                                   const char* what) const;
  std::vector<std::uint8_t> readRegular(std::uint32_t start, std::uint64_t size,
                                        const char* what) const;
  std::vector<Stream::Run> regularRuns(std::uint32_t start, std::uint64_t size,
                                       const char* what) const;
  std::vector<std::uint8_t> readMini(std::uint32_t start, std::uint64_t size) const;
  void loadFat(const std::uint8_t* header, std::uint32_t fatSectorCount, std::uint32_t firstDifat,
               std::uint32_t difatSectorCount);
  void loadDirectory(std::uint32_t firstDirSector);
  const DirEntry* findInRoot(std::string_view name) const;

  const RandomAccessInput& file_;
  std::uint64_t fileSize_ = 0;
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
