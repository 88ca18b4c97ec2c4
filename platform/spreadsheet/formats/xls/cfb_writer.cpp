/*
 * Turns a buffer holding 512 bytes of header space followed by one stream into a version-3
 * compound file. planLayout fixes how many sectors go to the stream, the single directory sector,
 * the FAT and the DIFAT, in that file order. finishSingleStreamCompoundFile pads the stream,
 * appends the directory, FAT and DIFAT sectors, and patches the header in last. compoundFileSize
 * runs the same plan so callers can reserve the final size up front. Sector n lies at file offset
 * 512 * (n + 1), because the header takes the first 512 bytes.
 */
#include "platform/spreadsheet/formats/xls/cfb_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/formats/xls/cfb_format.h"

namespace spreadsheet::xls {
namespace {

using namespace cfb;

constexpr std::size_t kSectorSize = 512;
constexpr std::size_t kEntriesPerFatSector = kSectorSize / 4;
constexpr std::size_t kHeaderDifatEntries = 109;
// With 128 four-byte entries per sector, a DIFAT sector lists 127 FAT sectors.
constexpr std::size_t kEntriesPerDifatSector = kEntriesPerFatSector - 1;  // last: next sector

std::size_t ceilDiv(std::size_t a, std::size_t b) {
  return (a + b - 1) / b;
}

// Sector use, in file order: stream, directory, FAT, DIFAT.
struct Layout {
  std::size_t streamSectors = 0;
  std::size_t fatSectors = 0;
  std::size_t difatSectors = 0;
  std::size_t directorySector() const { return streamSectors; }
  std::size_t firstFatSector() const { return streamSectors + 1; }
  std::size_t firstDifatSector() const { return firstFatSector() + fatSectors; }
  std::size_t totalSectors() const { return firstDifatSector() + difatSectors; }
};

Layout planLayout(std::size_t streamBytes) {
  Layout layout;
  // Each pass recounts the FAT for the sectors planned so far; e.g. 127 stream sectors give 128 in
  // total, so 1 FAT sector; that makes 129, so 2; that makes 130, still 2, and the plan settles.
  layout.streamSectors = ceilDiv(streamBytes, kSectorSize);
  // The FAT must also describe its own sectors and the DIFAT's: grow until it settles.
  for (;;) {
    const std::size_t fat = ceilDiv(layout.totalSectors(), kEntriesPerFatSector);
    const std::size_t difat =
        fat > kHeaderDifatEntries ? ceilDiv(fat - kHeaderDifatEntries, kEntriesPerDifatSector) : 0;
    if (fat == layout.fatSectors && difat == layout.difatSectors) return layout;
    layout.fatSectors = fat;
    layout.difatSectors = difat;
  }
}

void writeDirectoryEntry(std::uint8_t* p, std::u16string_view name, EntryType type,
                         std::uint32_t child, std::uint32_t start, std::uint64_t size) {
  // Only the name's characters are written; its terminating zero comes from the memset of the
  // tail.
  for (std::size_t i = 0; i < name.size(); ++i) putU16(p + 2 * i, name[i]);
  // The length counts bytes including the terminator, e.g. "Workbook" gives 18.
  putU16(p + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
  p[66] = static_cast<std::uint8_t>(type);
  p[67] = 1;  // black: a tree of one node per level is a valid red-black tree
  putU32(p + 68, kNoStream);
  putU32(p + 72, kNoStream);
  putU32(p + 76, child);
  putU32(p + 116, start);
  // finishSingleStreamCompoundFile caps sizes at 0x7FFFFFFF, so the size fits here and its high
  // word at 124 is 0.
  putU32(p + 120, static_cast<std::uint32_t>(size));
  putU32(p + 124, 0);
}

void writeHeader(std::uint8_t* p, const Layout& layout) {
  std::memcpy(p, kSignature, sizeof kSignature);
  putU16(p + 24, 0x003E);  // minor version
  putU16(p + 26, 0x0003);  // major version 3: 512-byte sectors
  putU16(p + 28, 0xFFFE);  // little-endian
  putU16(p + 30, 9);       // sector size 2^9
  putU16(p + 32, 6);       // mini sector size 2^6
  putU32(p + 44, static_cast<std::uint32_t>(layout.fatSectors));
  putU32(p + 48, static_cast<std::uint32_t>(layout.directorySector()));
  putU32(p + 56, static_cast<std::uint32_t>(kCfbMiniStreamCutoff));
  putU32(p + 60, kEndOfChain);  // no mini FAT
  putU32(p + 64, 0);
  putU32(p + 68,
         layout.difatSectors ? static_cast<std::uint32_t>(layout.firstDifatSector()) : kEndOfChain);
  putU32(p + 72, static_cast<std::uint32_t>(layout.difatSectors));
  // The first 109 FAT sector numbers go in the header; writeDifat lists the rest.
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) {
    putU32(p + 76 + 4 * i, i < layout.fatSectors
                               ? static_cast<std::uint32_t>(layout.firstFatSector() + i)
                               : kFreeSector);
  }
}

void writeFat(std::uint8_t* p, const Layout& layout) {
  const std::size_t entries = layout.fatSectors * kEntriesPerFatSector;
  auto set = [p](std::size_t index, std::uint32_t value) { putU32(p + 4 * index, value); };
  // Stream sectors form one chain, 0 to 1 to 2 and so on, ending at the last stream sector.
  for (std::size_t i = 0; i < layout.streamSectors; ++i) {
    set(i, i + 1 == layout.streamSectors ? kEndOfChain : static_cast<std::uint32_t>(i + 1));
  }
  set(layout.directorySector(), kEndOfChain);
  for (std::size_t i = 0; i < layout.fatSectors; ++i) set(layout.firstFatSector() + i, kFatSector);
  for (std::size_t i = 0; i < layout.difatSectors; ++i) {
    set(layout.firstDifatSector() + i, kDifatSector);
  }
  // The last FAT sector's entries past the used sectors are marked free; e.g. 12 sectors under 1
  // FAT sector leave entries 12 to 127 free.
  for (std::size_t i = layout.totalSectors(); i < entries; ++i) set(i, kFreeSector);
}

void writeDifat(std::uint8_t* p, const Layout& layout) {
  // The header already holds FAT sectors 0 to 108, so the DIFAT sectors continue from 109.
  std::size_t fat = kHeaderDifatEntries;
  for (std::size_t d = 0; d < layout.difatSectors; ++d) {
    std::uint8_t* sector = p + d * kSectorSize;
    for (std::size_t i = 0; i < kEntriesPerDifatSector; ++i, ++fat) {
      putU32(sector + 4 * i, fat < layout.fatSectors
                                 ? static_cast<std::uint32_t>(layout.firstFatSector() + fat)
                                 : kFreeSector);
    }
    // The final 4-byte slot links to the next DIFAT sector, or ends the chain.
    putU32(sector + 4 * kEntriesPerDifatSector,
           d + 1 < layout.difatSectors
               ? static_cast<std::uint32_t>(layout.firstDifatSector() + d + 1)
               : kEndOfChain);
  }
}

}  // namespace

std::size_t compoundFileSize(std::size_t streamSize) {
  // The extra sector is the header, and the stream is raised to the cutoff just as
  // finishSingleStreamCompoundFile pads it, so both compute the same total.
  return kSectorSize * (1 + planLayout(std::max(streamSize, kCfbMiniStreamCutoff)).totalSectors());
}

void finishSingleStreamCompoundFile(Biff8Buffer& file, std::u16string_view streamName) {
  // The name field holds 32 UTF-16 units, including the terminator.
  if (streamName.empty() || streamName.size() > 31) {
    throw std::invalid_argument("compound file stream names have 1 to 31 characters");
  }
  if (file.size() < kCfbHeaderSize) throw std::invalid_argument("no room for the header");
  // A short stream is padded to 4096 bytes, and the directory records that padded size, so it
  // stays out of the mini stream that the header declares absent.
  const std::size_t storedSize = std::max(file.size() - kCfbHeaderSize, kCfbMiniStreamCutoff);
  if (storedSize > 0x7FFFFFFF) throw std::length_error("stream too large for a compound file");
  const Layout layout = planLayout(storedSize);

  // Zeros pad the stream to whole sectors, then come the directory, FAT and DIFAT.
  const std::size_t tailStart = file.size();
  // E.g. a 5000-byte stream (buffer size 5512) needs 10 stream sectors, 1 directory and 1 FAT
  // sector; 512 * 13 = 6656, so the tail is 1144 bytes, the first 120 of which pad the stream.
  const std::size_t tailSize = kSectorSize * (1 + layout.totalSectors()) - tailStart;
  std::uint8_t* tail = file.extend(tailSize);
  std::memset(tail, 0, tailSize);
  // Valid from the directory on, since those sectors lie wholly in the tail.
  auto sector = [&](std::size_t index) { return tail + (kSectorSize * (1 + index) - tailStart); };
  std::uint8_t* directory = sector(layout.directorySector());
  // The root's child is entry 1, the stream; with no mini stream, the root has no start sector and
  // size 0.
  writeDirectoryEntry(directory, u"Root Entry", EntryType::Root, 1, kEndOfChain, 0);
  writeDirectoryEntry(directory + kDirectoryEntrySize, streamName, EntryType::Stream, kNoStream, 0,
                      storedSize);
  for (std::size_t i = 2; i < kSectorSize / kDirectoryEntrySize; ++i) {
    // The other entries keep type 0, which marks them empty, but their sibling and child links
    // must still say no stream.
    std::uint8_t* unused = directory + i * kDirectoryEntrySize;
    putU32(unused + 68, kNoStream);
    putU32(unused + 72, kNoStream);
    putU32(unused + 76, kNoStream);
  }
  writeFat(sector(layout.firstFatSector()), layout);
  writeDifat(sector(layout.firstDifatSector()), layout);

  std::uint8_t header[kCfbHeaderSize] = {};
  writeHeader(header, layout);
  // The header goes into the space left at offset 0, after every other sector is in place.
  file.patch(0, header, sizeof header);
}

}  // namespace spreadsheet::xls
