#pragma once
// Zip packages for the .xlsx fuzz target: read whole (bounded), written back stored (no
// compression) with every CRC and size right, and a mutator that changes one part between.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

struct ZipPart {
  std::string name;
  std::string bytes;
};

// The parts of an archive, nullopt when the package reader refuses it or it holds more than a few
// megabytes.
std::optional<std::vector<ZipPart>> unpackZip(std::span<const std::uint8_t> archive);
// An archive of the parts in order, each stored.
std::string packStoredZip(const std::vector<ZipPart>& parts);

// libFuzzer's custom mutator: mutates one part of the archive in `data` and writes the archive
// back stored; mutates the raw bytes when they are no archive, or now and then anyway.
std::size_t mutateZipPart(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

}  // namespace fuzz
