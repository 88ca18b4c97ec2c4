/*
 * Splits an archive into named parts through the package reader and rebuilds parts as an
 * uncompressed zip with fresh CRCs and sizes. The mutator joins the two: it unpacks, lets
 * libFuzzer change one part's bytes within the room left under maxSize, then repacks. It falls
 * back to mutating the raw bytes when unpacking fails, when the archive has no parts, on about one
 * seed in eight, or when there is no room.
 */
#include "fuzz/stored_zip.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/spreadsheet/formats/xlsx/zip_package.h"

// This is supplied by the libFuzzer runtime the target links with.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {
namespace {

// The cap is 4 << 20 = 4194304 bytes, summed over all entries' declared sizes.
constexpr std::uint64_t kMaxUnpackedBytes = 4u << 20;

// Zip fields are little-endian: the low byte is written first.
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::optional<std::vector<ZipPart>> unpackZip(std::span<const std::uint8_t> archive) {
  try {
    spreadsheet::xlsx::ZipPackage package(archive);
    std::vector<ZipPart> parts;
    std::uint64_t total = 0;
    for (const auto& entry : package.entries()) {
      // The sum is checked before the entry is read, so an oversized package is refused before its
      // bytes are unpacked.
      if ((total += entry.size) > kMaxUnpackedBytes) return std::nullopt;
      auto bytes = package.read(entry.name);
      // By name, equal names give the first entry's bytes: such a package is left alone.
      if (!bytes || bytes->size() != entry.size) return std::nullopt;
      parts.push_back({entry.name, std::move(*bytes)});
    }
    return parts;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string packStoredZip(const std::vector<ZipPart>& parts) {
  std::string out;
  std::string directory;
  for (const ZipPart& part : parts) {
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(part.bytes.data()),
                                         static_cast<uInt>(part.bytes.size())));
    const auto size = static_cast<std::uint32_t>(part.bytes.size());
    const auto nameSize = static_cast<std::uint32_t>(part.name.size());
    const auto offset = static_cast<std::uint32_t>(out.size());
    // Local header: version 2.0, no flags, stored, no time, CRC, sizes, name, no extra field.
    put32(out, 0x04034b50);
    // These are: version needed 20, flags, method 0 (stored), time and date.
    for (std::uint32_t v : {20u, 0u, 0u, 0u, 0u}) put16(out, v);
    for (std::uint32_t v : {crc, size, size}) put32(out, v);
    put16(out, nameSize);
    put16(out, 0);
    out += part.name;
    out += part.bytes;
    // Its central directory entry.
    put32(directory, 0x02014b50);
    // These are: version made by, version needed, flags, method, time and date.
    for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u}) put16(directory, v);
    for (std::uint32_t v : {crc, size, size}) put32(directory, v);
    // These are: name length, extra length, comment length, start disk and internal attributes.
    // The external attributes and this entry's local header offset follow.
    for (std::uint32_t v : {nameSize, 0u, 0u, 0u, 0u}) put16(directory, v);
    put32(directory, 0);
    put32(directory, offset);
    directory += part.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  const auto count = static_cast<std::uint32_t>(parts.size());
  // These are: this disk, the directory's disk, entries on this disk and total entries.
  for (std::uint32_t v : {0u, 0u, count, count}) put16(out, v);
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directoryOffset);
  put16(out, 0);
  return out;
}

std::size_t mutateZipPart(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          unsigned seed) {
  std::minstd_rand random(seed);
  // The raw bytes are mutated on about one seed in eight.
  auto parts = random() % 8 == 0 ? std::nullopt : unpackZip({data, size});
  if (!parts || parts->empty()) return LLVMFuzzerMutate(data, size, maxSize);
  ZipPart& part = (*parts)[random() % parts->size()];
  // This is everything but the chosen part's bytes. Example: a 400-byte archive with a 100-byte
  // part gives 300. Stored headers have fixed-width fields, so the overhead stays the same after
  // the part changes.
  const std::size_t overhead = packStoredZip(*parts).size() - part.bytes.size();
  // There must be room for at least the part's current size (at least 1). Example: maxSize 350,
  // overhead 300, part 100 leaves 50, so the raw bytes are mutated instead.
  if (overhead >= maxSize || maxSize - overhead < std::max<std::size_t>(part.bytes.size(), 1)) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  const std::size_t partSize = part.bytes.size();
  // The buffer grows to all the room left so the mutation may lengthen the part, then shrinks to
  // the length LLVMFuzzerMutate returns.
  part.bytes.resize(maxSize - overhead);
  part.bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(part.bytes.data()), partSize,
                                     part.bytes.size()));
  const std::string archive = packStoredZip(*parts);
  // The new archive is overhead plus the new part size, at most maxSize, so it fits in data.
  std::memcpy(data, archive.data(), archive.size());
  return archive.size();
}

}  // namespace fuzz
