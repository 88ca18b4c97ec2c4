#pragma once
// The zip container of an .xlsx file, written part by part: each part is deflated as its
// bytes arrive, so no part has to be held whole in memory. Built on minizip.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace spreadsheet::xlsx {

// zlib's levels. Fastest was measured on step 3's shelf table (3.75 MB of XML): 10 ms for
// 512 KB against 55 ms for 400 KB at zlib's default.
enum class DeflateLevel : int { Fastest = 1, ZlibDefault = 6 };

// A part that may pass 4 GiB needs the zip64 fields from its local header on.
enum class PartSize { Ordinary, MayPassFourGiB };

// Thrown when the file cannot be made or written; what() says which in a few words.
class ZipWriteError : public std::runtime_error {
 public:
  enum class Kind { CannotCreate, WriteFailed };
  ZipWriteError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class ZipPackageWriter {
 public:
  ZipPackageWriter(const std::filesystem::path& path, DeflateLevel level);
  // A package not finished (an error on the way) is closed and its file removed.
  ~ZipPackageWriter();
  ZipPackageWriter(const ZipPackageWriter&) = delete;
  ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

  void openPart(const char* name, PartSize size);
  void write(std::string_view bytes);
  void closePart();
  // Writes the central directory and closes the file.
  void finish();

  // Whether a part of at most `bytes` needs the zip64 fields.
  static PartSize sizeFor(std::uint64_t bytes);

 private:
  [[noreturn]] void writeFailed() const;

  std::filesystem::path path_;
  void* zip_ = nullptr;  // minizip's zipFile
  DeflateLevel level_;
  bool partOpen_ = false;
};

}  // namespace spreadsheet::xlsx
