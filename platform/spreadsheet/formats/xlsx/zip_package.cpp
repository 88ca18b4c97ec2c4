/*
 * Gives read access to the parts of a zip package held in memory, through minizip driven by
 * callbacks that read straight from the caller's byte span. The constructor opens the archive,
 * reads its central directory once and indexes each entry by its exact and its lower-cased name.
 * find() tries the exact name before the folded one. stream() inflates one part in chunks, charges
 * every inflated byte to a budget shared by all parts, and then checks the total against the
 * declared size and the CRC. read() gathers stream()'s chunks into one string.
 */
#include "platform/spreadsheet/formats/xlsx/zip_package.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/shell/zip_directory.h"

namespace spreadsheet::xlsx {
namespace {

// Spreadsheet XML compresses well, but not beyond this; more means a bomb.
constexpr std::uint64_t kMaxRatio = 200;
// The budget is 200 times the file size, kept between 64 MiB and 2 GiB: a 1 MiB file gets 200 MiB,
// a 100 KiB file the 64 MiB floor, and a 20 MiB file the 2 GiB ceiling.
constexpr std::uint64_t kMinBudget = 64ull << 20;
constexpr std::uint64_t kMaxBudget = 2ull << 30;

// Thrown when minizip cannot open the bytes or their central directory cannot be read.
const char* const kNotAZip = "不是有效的 Excel 文件（压缩包已损坏或不完整）";

// The package's bytes as minizip's file: reads and seeks stay within them.
struct MemoryFile {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
};

// minizip passes the MemoryFile given to unzOpen2_64 as the file name; returned here, it becomes
// the stream every other callback receives.
voidpf ZCALLBACK openMemory(voidpf, const void* file, int) {
  return const_cast<void*>(file);
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& file = *static_cast<MemoryFile*>(stream);
  // Copies at most what remains after the position and returns 0 at the end, which minizip takes
  // as end of data; position never exceeds size, so the subtraction cannot wrap.
  const std::uint64_t n = std::min<std::uint64_t>(size, file.size - file.position);
  if (n > 0) std::memcpy(buffer, file.data + file.position, n);
  file.position += n;
  return static_cast<uLong>(n);
}

// The archive is only read, so a write reports nothing written.
uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) {
  return static_cast<MemoryFile*>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& file = *static_cast<MemoryFile*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = file.position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = file.size;
      break;
    default:
      return -1;
  }
  // With base 0, position or size, the offset may be at most size - base, so position stays within
  // 0..size; offsets are unsigned, so from SEEK_END only 0 succeeds.
  if (offset > file.size - base) return -1;
  file.position = base + offset;
  return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) {
  return 0;
}

// Always reports no error; failures come back through the read and seek results.
int ZCALLBACK noError(voidpf, voidpf) {
  return 0;
}

// Part names compare without regard to letter case (OPC).
std::string folded(std::string name) {
  // Folds byte by byte; the cast keeps bytes above 127 from reaching tolower as negative values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Closes the part being read, also when reading it throws.
class OpenPart {
 public:
  explicit OpenPart(unzFile archive) : archive_(archive) {}
  // Closing on destruction keeps the current file from staying open when stream() throws between
  // opening it and close().
  ~OpenPart() {
    if (archive_) unzCloseCurrentFile(archive_);
  }
  OpenPart(const OpenPart&) = delete;
  OpenPart& operator=(const OpenPart&) = delete;
  // UNZ_CRCERROR when a part read to its end has another CRC than its entry declares.
  int close() { return unzCloseCurrentFile(std::exchange(archive_, nullptr)); }

 private:
  unzFile archive_;
};

}  // namespace

// minizip keeps a pointer to file for as long as handle is open, so both live in one heap object
// owned by the package, at an address that moving the package does not change.
struct ZipPackage::Archive {
  ~Archive() {
    if (handle) unzClose(handle);
  }

  MemoryFile file;
  unzFile handle = nullptr;
  // Entries in central-directory order; byName_ and byFoldedName_ map names to indexes into this.
  std::vector<platform::ZipDirectoryEntry> directory;
};

ZipPackage::ZipPackage(std::span<const std::uint8_t> bytes)
    : archive_(std::make_unique<Archive>()),
      budget_(std::clamp<std::uint64_t>(bytes.size() * kMaxRatio, kMinBudget, kMaxBudget)) {
  archive_->file.data = bytes.data();
  archive_->file.size = bytes.size();
  zlib_filefunc64_def memory{openMemory, readMemory,  writeNothing, tellMemory,
                             seekMemory, closeMemory, noError,      nullptr};
  // Nothing is copied: the callbacks read straight from bytes, which is why the bytes must outlive
  // the package.
  archive_->handle = unzOpen2_64(&archive_->file, &memory);
  auto directory = archive_->handle ? platform::readZipDirectory(archive_->handle) : std::nullopt;
  if (!directory) throw std::runtime_error(kNotAZip);
  archive_->directory = std::move(*directory);
  for (std::size_t i = 0; i < archive_->directory.size(); ++i) {
    const std::string& name = archive_->directory[i].name;
    byName_.emplace(name, i);  // the first of equal names counts
    // emplace keeps the first entry for each folded name too, so "A.xml" and "a.xml" both resolve
    // loosely to whichever comes first in the directory.
    byFoldedName_.emplace(folded(name), i);
  }
}

std::vector<ZipPackage::Entry> ZipPackage::entries() const {
  std::vector<Entry> out;
  for (const auto& entry : archive_->directory) {
    out.push_back({entry.name, entry.info.uncompressed_size});
  }
  return out;
}

ZipPackage::~ZipPackage() = default;

std::optional<std::size_t> ZipPackage::find(const std::string& name) const {
  // An exact match wins over a folded one, so a package holding both "Sheet1.xml" and "sheet1.xml"
  // returns each under its own name.
  if (const auto exact = byName_.find(name); exact != byName_.end()) return exact->second;
  if (const auto loose = byFoldedName_.find(folded(name)); loose != byFoldedName_.end()) {
    return loose->second;
  }
  return std::nullopt;
}

bool ZipPackage::contains(const std::string& name) const {
  return find(name).has_value();
}

bool ZipPackage::stream(const std::string& name, const std::function<void(std::string_view)>& sink,
                        std::size_t chunkSize) {
  const auto index = find(name);
  if (!index) return false;
  const platform::ZipDirectoryEntry& entry = archive_->directory[*index];
  const std::uint64_t declared = entry.info.uncompressed_size;
  // Refused before inflating anything, because a declared size over the remaining budget cannot
  // fit.
  if (declared > budget_) throw std::runtime_error("文件内容过大（" + name + "）");
  if (!platform::isPlainZipEntry(entry.info)) {
    throw std::runtime_error("无法解压 " + name + "（已加密或压缩方式不受支持）");
  }
  unzFile handle = archive_->handle;
  // entry.position from the directory jumps straight to the entry instead of searching it by name.
  if (unzGoToFilePos64(handle, &entry.position) != UNZ_OK || unzOpenCurrentFile(handle) != UNZ_OK)
    throw std::runtime_error("无法解压 " + name + "（加密或已损坏）");
  OpenPart open(handle);
  std::uint64_t total = 0;
  const auto inflate = [&](char* buffer) -> std::size_t {
    // unzReadCurrentFile returns the bytes inflated, 0 at the part's end, or a negative error
    // code.
    const int n = unzReadCurrentFile(handle, buffer, static_cast<unsigned>(chunkSize));
    if (n < 0) throw std::runtime_error("无法解压 " + name + "（数据已损坏）");
    // Never more than declared is inflated; the budget still bounds the whole package.
    if (static_cast<std::uint64_t>(n) > budget_)
      throw std::runtime_error("文件内容过大（" + name + "）");
    // The budget belongs to the whole package: with a 200 MiB budget, a 150 MiB part can be read
    // once, but reading it again throws.
    budget_ -= static_cast<std::uint64_t>(n);
    total += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
  };
  // One buffer serves every chunk, so the view given to sink is valid only during that call.
  const auto chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
  while (const std::size_t n = inflate(chunk.get())) sink(std::string_view(chunk.get(), n));
  // Data that ends before the declared size: minizip checks the CRC of whole parts only.
  if (total != declared) throw std::runtime_error("无法解压 " + name + "（数据已损坏）");
  // The CRC is checked here, once the loop has reached the part's end and the size check has
  // passed.
  if (open.close() != UNZ_OK) throw std::runtime_error("无法解压 " + name + "（校验失败）");
  return true;
}

std::optional<std::string> ZipPackage::read(const std::string& name) {
  std::string out;
  if (const auto index = find(name)) {
    const std::uint64_t declared = archive_->directory[*index].info.uncompressed_size;
    // Reserves only when the declared size fits the budget; otherwise stream() throws before
    // reading anything. A missing name skips this, and stream() returns false.
    if (declared <= budget_) out.reserve(static_cast<std::size_t>(declared));
  }
  // Reads in 64 KiB chunks into the reserved string.
  if (!stream(
          name, [&out](std::string_view chunk) { out.append(chunk); }, 1 << 16)) {
    return std::nullopt;
  }
  return out;
}

// Drops empty and "." segments and lets ".." remove the previous one; a ".." at the root is
// dropped. Example: base "xl/worksheets/" and target "../media/a.png" give xl, worksheets, ..,
// media, a.png, which reduce to "xl/media/a.png".
std::string resolvePartName(const std::string& baseFolder, const std::string& target) {
  // The base folder is prefixed as given, so it needs its trailing "/".
  std::string path = target.starts_with('/') ? target.substr(1) : baseFolder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= also takes the segment after the last "/", or the whole path when there is none; start
  // moves one past each slash.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

}  // namespace spreadsheet::xlsx
