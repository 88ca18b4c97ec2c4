#pragma once
// The parts of a zip package (.xlsx) held in memory, read with bounds: a part may not grow
// past a budget that follows the size of the file, so a zip bomb ends in an error, and a part
// must inflate to exactly its declared size and CRC.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace spreadsheet::xlsx {

class ZipPackage {
 public:
  // One entry of the package's central directory.
  struct Entry {
    std::string name;
    std::uint64_t size = 0;  // declared uncompressed size
  };

  // Throws std::runtime_error with a Chinese cause when the bytes are no zip archive. The
  // bytes must outlive the package.
  explicit ZipPackage(std::span<const std::uint8_t> bytes);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // Every entry in the order of the central directory (folders end in "/").
  std::vector<Entry> entries() const;
  bool contains(const std::string& name) const;
  // The part's bytes, nullopt when missing. Throws std::runtime_error when it is damaged or
  // the package's budget of uncompressed bytes is spent.
  std::optional<std::string> read(const std::string& name);
  // Feeds the part to `sink` in pieces of at most `chunkSize` bytes, without holding it
  // whole; false when the part is missing. Throws like read().
  bool stream(const std::string& name, const std::function<void(std::string_view)>& sink,
              std::size_t chunkSize = 1 << 20);

 private:
  struct Archive;  // minizip's handle, what it reads from, where each entry is
  std::optional<std::size_t> find(const std::string& name) const;

  std::unique_ptr<Archive> archive_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::string, std::size_t> byFoldedName_;  // names in lower case
  std::uint64_t budget_;
};

// "xl/worksheets/../sharedStrings.xml" -> "xl/sharedStrings.xml"; a target of a relationship
// resolved against the folder of its source part ("xl/"), or from the root when it starts
// with "/".
std::string resolvePartName(const std::string& baseFolder, const std::string& target);

}  // namespace spreadsheet::xlsx
