/*
 * Reads a compound file. The constructor checks the header, builds the FAT from the header's DIFAT
 * slots and any DIFAT sector chain, then reads the directory, whose chain needs the FAT.
 * readStream finds a stream among the root's children. It either copies a stream under the
 * 4096-byte cutoff out of the mini stream, or records the file ranges of a larger stream's sector
 * runs, which Stream::readAt reads on demand. Every chain walk keeps a seen set, so loops and
 * out-of-range ids end in failDamaged. Sector n lies at file offset (n + 1) * sectorSize.
 */
#include "platform/spreadsheet/formats/xls/cfb_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/cfb_format.h"
#include "platform/spreadsheet/formats/xls/little_endian.h"

namespace spreadsheet::xls::reading {
namespace {

using namespace cfb;
using xls::le16;
using xls::le32;
using xls::le64;

char16_t asciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c;
}

bool sameName(const std::u16string& entryName, std::string_view name) {
  if (entryName.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only ASCII letters are case-folded. Each byte of name, taken as unsigned, is compared with
    // one UTF-16 unit, so other characters must be equal as numbers.
    if (asciiUpper(entryName[i]) != asciiUpper(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

bool hasCompoundFileSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

// The end of the run of consecutive sector numbers that starts at ids[first].
std::size_t runEnd(const std::vector<std::uint32_t>& ids, std::size_t first) {
  // For ids {5, 6, 7, 9} and first 0, it returns 3.
  std::size_t end = first + 1;
  while (end < ids.size() && ids[end] == ids[end - 1] + 1) ++end;
  return end;
}

}  // namespace

CompoundFile::CompoundFile(const RandomAccessInput& file) : file_(file), fileSize_(file.size()) {
  std::uint8_t h[kHeaderSize];
  const std::size_t headerBytes = file.readAt(0, h);
  if (!hasCompoundFileSignature({h, headerBytes})) failRead(ReadFault::NotExcel, "不是复合文档");
  if (headerBytes < kHeaderSize) failDamaged("文件头不完整");
  if (le16(h + 0x1C) != 0xFFFE) failDamaged("文件头的字节序标记无效");
  const std::uint16_t sectorShift = le16(h + 0x1E);
  const std::uint16_t miniShift = le16(h + 0x20);
  // Shift 9 or 12 gives 512- or 4096-byte sectors. Mini sectors are always 64 bytes.
  if (sectorShift != 9 && sectorShift != 12) failDamaged("扇区大小无效");
  if (miniShift != 6) failDamaged("小扇区大小无效");
  sectorSize_ = 1u << sectorShift;
  miniSectorSize_ = 1u << miniShift;
  miniCutoff_ = le32(h + 0x38);
  if (miniCutoff_ != 4096) failDamaged("小流界限无效");
  if (fileSize_ <= sectorSize_) failDamaged("文件没有数据扇区");
  // The header occupies the first sector; a writer may leave the last sector short.
  const std::uint64_t sectors = (fileSize_ - sectorSize_ + sectorSize_ - 1) / sectorSize_;
  // Rounding up counts a short last sector: a 1636-byte file with 512-byte sectors has (1124 +
  // 511) / 512 = 3 sectors after the header. The cap keeps the special sector numbers out of
  // range.
  sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMaxRegularSector));
  firstMiniFat_ = le32(h + 0x3C);
  miniFatSectorCount_ = le32(h + 0x40);
  loadFat(h, le32(h + 0x2C), le32(h + 0x44), le32(h + 0x48));
  loadDirectory(le32(h + 0x30));
}

std::vector<CompoundFile::Sector> CompoundFile::readSectors(
    const std::vector<std::uint32_t>& ids, std::vector<std::uint8_t>& buffer) const {
  // Every id is checked before anything is read. Each run of consecutive sectors is then read with
  // one readAt call.
  for (std::uint32_t id : ids) {
    if (id >= sectorCount_) failDamaged("扇区编号超出文件末尾");
  }
  buffer.resize(ids.size() * sectorSize_);
  std::vector<Sector> sectors;
  sectors.reserve(ids.size());
  for (std::size_t first = 0; first < ids.size();) {
    const std::size_t end = runEnd(ids, first);
    const std::uint64_t fileOffset = (std::uint64_t{ids[first]} + 1) * sectorSize_;
    std::uint8_t* into = buffer.data() + first * sectorSize_;
    std::size_t got = file_.readAt(fileOffset, {into, (end - first) * sectorSize_});
    for (std::size_t i = first; i < end; ++i) {
      // A short read is shared out in order: a three-sector run of 512-byte sectors that yields
      // 1100 bytes gives sectors of 512, 512 and 76 bytes, and any later ones 0. Each Sector
      // points into buffer, so a later call on the same buffer invalidates it.
      const std::size_t size = std::min<std::size_t>(got, sectorSize_);
      sectors.emplace_back(buffer.data() + i * sectorSize_, size);
      got -= size;
    }
    first = end;
  }
  return sectors;
}

void CompoundFile::loadFat(const std::uint8_t* header, std::uint32_t fatSectorCount,
                           std::uint32_t firstDifat, std::uint32_t difatSectorCount) {
  // Both counts are bounded by the sector count before they size any loop or reservation.
  if (fatSectorCount == 0 || fatSectorCount > sectorCount_) failDamaged("分配表扇区数无效");
  if (difatSectorCount > sectorCount_) failDamaged("扩展分配表扇区数无效");
  std::vector<std::uint32_t> fatSectors;
  fatSectors.reserve(fatSectorCount);
  const std::uint8_t* headerDifat = header + 0x4C;
  for (int i = 0; i < 109 && fatSectors.size() < fatSectorCount; ++i) {
    fatSectors.push_back(le32(headerDifat + 4 * i));
  }
  // Further FAT sector numbers live in a chain of DIFAT sectors, each ending in a link.
  std::vector<bool> seen(sectorCount_);
  std::vector<std::uint8_t> buffer;
  std::uint32_t next = firstDifat;
  for (std::uint32_t n = 0; fatSectors.size() < fatSectorCount; ++n) {
    // The DIFAT chain must supply the remaining numbers within difatSectorCount sectors, and
    // before it reaches a special sector number.
    if (n >= difatSectorCount || next > kMaxRegularSector) {
      failDamaged("扩展分配表链在分配表完整之前结束");
    }
    if (next >= sectorCount_ || seen[next]) failDamaged("扩展分配表链无效或循环");
    seen[next] = true;
    const Sector s = readSectors({next}, buffer).front();
    if (s.size() < sectorSize_) failDamaged("扩展分配表扇区不完整");
    // The last four bytes link to the next DIFAT sector, leaving 127 entries in a 512-byte sector.
    const std::size_t entries = sectorSize_ / 4 - 1;
    for (std::size_t i = 0; i < entries && fatSectors.size() < fatSectorCount; ++i) {
      fatSectors.push_back(le32(s.data() + 4 * i));
    }
    next = le32(s.data() + 4 * entries);
  }
  for (std::uint32_t id : fatSectors) {
    if (id >= sectorCount_) failDamaged("分配表扇区编号无效");
  }
  fat_.reserve(static_cast<std::size_t>(fatSectorCount) * (sectorSize_ / 4));
  for (const Sector s : readSectors(fatSectors, buffer)) {
    for (std::size_t i = 0; i < sectorSize_ / 4; ++i) {
      // A short FAT sector's missing entries count as free. A chain that reaches one then fails,
      // since that id exceeds any sector count.
      fat_.push_back(4 * i + 4 <= s.size() ? le32(s.data() + 4 * i) : kFreeSector);
    }
  }
}

std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& fat,
                                               std::uint32_t unitCount, std::uint64_t unitsNeeded,
                                               const char* what) const {
  std::vector<std::uint32_t> ids;
  // UINT64_MAX means follow the chain to its end marker, as for the directory. Otherwise exactly
  // unitsNeeded ids are taken, an earlier end fails, and links past the last one needed are never
  // read. With 512-byte sectors, a 1000-byte stream needs 2.
  if (unitsNeeded != UINT64_MAX) {
    if (unitsNeeded > unitCount) failDamaged(std::string(what) + "的大小超出文件");
    ids.reserve(static_cast<std::size_t>(unitsNeeded));
  }
  std::vector<bool> seen(unitCount);
  std::uint32_t id = start;
  while (ids.size() < unitsNeeded) {
    if (id == kEndOfChain && unitsNeeded == UINT64_MAX) break;
    // fat can hold fewer entries than unitCount, so an id within the file may still have no entry.
    if (id >= unitCount || id >= fat.size()) {
      failDamaged(std::string(what) + "的扇区链" + (id == kEndOfChain ? "过短" : "无效"));
    }
    if (seen[id]) failDamaged(std::string(what) + "的扇区链循环");
    seen[id] = true;
    ids.push_back(id);
    id = fat[id];
  }
  return ids;
}

std::vector<CompoundFile::Stream::Run> CompoundFile::regularRuns(std::uint32_t start,
                                                                 std::uint64_t size,
                                                                 const char* what) const {
  const auto ids = chain(start, fat_, sectorCount_, (size + sectorSize_ - 1) / sectorSize_, what);
  std::vector<Stream::Run> runs;
  std::uint64_t placed = 0;
  // Consecutive sectors merge into one run, and the last run is trimmed to size. Size 1300 on
  // chain {3, 4, 10} with 512-byte sectors gives runs (0, 2048, 1024) and (1024, 5632, 276).
  for (std::size_t first = 0; first < ids.size();) {
    const std::size_t end = runEnd(ids, first);
    const std::uint64_t fileOffset = (std::uint64_t{ids[first]} + 1) * sectorSize_;
    const std::uint64_t length =
        std::min<std::uint64_t>((end - first) * sectorSize_, size - placed);
    // Only the file's last sector may be short, and only where the stream ends in it.
    if (fileOffset + length > fileSize_) failDamaged(std::string(what) + "被截断");
    runs.push_back({placed, fileOffset, length});
    placed += length;
    first = end;
  }
  return runs;
}

std::vector<std::uint8_t> CompoundFile::readRegular(std::uint32_t start, std::uint64_t size,
                                                    const char* what) const {
  const std::vector<Stream::Run> runs = regularRuns(start, size, what);  // checks `size` first
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  for (const Stream::Run& run : runs) {
    const std::span<std::uint8_t> into(data.data() + run.streamOffset, run.length);
    if (file_.readAt(run.fileOffset, into) < run.length) {
      failDamaged(std::string(what) + "被截断");
    }
  }
  return data;
}

std::vector<std::uint8_t> CompoundFile::readMini(std::uint32_t start, std::uint64_t size) const {
  // The whole mini stream container and the mini FAT are read again on each call. dir_.front() is
  // the root, which loadDirectory guarantees.
  const DirEntry& root = dir_.front();
  const std::vector<std::uint8_t> container = readRegular(root.start, root.size, "小流容器");
  const std::uint64_t miniFatBytes = static_cast<std::uint64_t>(miniFatSectorCount_) * sectorSize_;
  const auto miniFatBytesRaw = readRegular(firstMiniFat_, miniFatBytes, "小扇区分配表");
  std::vector<std::uint32_t> miniFat(miniFatBytesRaw.size() / 4);
  for (std::size_t i = 0; i < miniFat.size(); ++i) miniFat[i] = le32(&miniFatBytesRaw[4 * i]);

  // Mini sector i lies at byte 64 * i of the container. A zero-size stream needs no mini sectors
  // and comes back empty, even with no mini FAT.
  const auto miniCount = static_cast<std::uint32_t>(container.size() / miniSectorSize_);
  const std::uint64_t needed = (size + miniSectorSize_ - 1) / miniSectorSize_;
  const auto ids = chain(start, miniFat, miniCount, needed, "小流");
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(size));
  for (std::uint32_t id : ids) {
    const auto begin = container.begin() + static_cast<std::ptrdiff_t>(id) * miniSectorSize_;
    const std::size_t take = std::min<std::uint64_t>(miniSectorSize_, size - data.size());
    data.insert(data.end(), begin, begin + take);
  }
  return data;
}

void CompoundFile::loadDirectory(std::uint32_t firstDirSector) {
  // The directory has no recorded size, so its chain runs to the end marker.
  const auto ids = chain(firstDirSector, fat_, sectorCount_, UINT64_MAX, "目录");
  if (ids.empty()) failDamaged("目录为空");
  const bool version3 = sectorSize_ == 512;
  std::vector<std::uint8_t> buffer;
  for (const Sector s : readSectors(ids, buffer)) {
    // Each sector holds 4 or 32 entries of 128 bytes. The partial entry of a short sector is
    // dropped.
    for (std::size_t off = 0; off + kDirectoryEntrySize <= s.size(); off += kDirectoryEntrySize) {
      const std::uint8_t* e = s.data() + off;
      DirEntry entry;
      const std::uint16_t nameBytes = le16(e + 64);
      const std::size_t chars = std::min<std::size_t>(nameBytes / 2, 32);
      // The byte count includes the closing null, so 18 bytes give 9 units, of which 8 are kept.
      // The cap of 32 units keeps at most 31.
      for (std::size_t i = 0; i + 1 < chars; ++i) entry.name.push_back(le16(e + 2 * i));
      entry.type = e[66];
      entry.left = le32(e + 68);
      entry.right = le32(e + 72);
      entry.child = le32(e + 76);
      entry.start = le32(e + 116);
      // Version 3 files may leave garbage in the size's high half.
      entry.size = version3 ? le32(e + 120) : le64(e + 120);
      dir_.push_back(std::move(entry));
    }
  }
  // findInRoot and readMini start from dir_.front(), so the first entry must be the root.
  if (dir_.empty() || dir_.front().type != static_cast<std::uint8_t>(EntryType::Root))
    failDamaged("目录没有根项");
}

const CompoundFile::DirEntry* CompoundFile::findInRoot(std::string_view name) const {
  // The root's children form a binary tree through left and right siblings.
  std::vector<bool> seen(dir_.size());
  std::vector<std::uint32_t> pending{dir_.front().child};
  // Every node is visited through an explicit stack rather than a sorted descent, so the tree's
  // ordering is not relied on. seen stops cycles, and id 0, the root, may not appear as a child.
  while (!pending.empty()) {
    const std::uint32_t id = pending.back();
    pending.pop_back();
    if (id == kNoStream) continue;
    if (id >= dir_.size() || id == 0) failDamaged("目录树的项编号无效");
    if (seen[id]) failDamaged("目录树循环");
    seen[id] = true;
    const DirEntry& entry = dir_[id];
    if (sameName(entry.name, name)) return &entry;
    pending.push_back(entry.left);
    pending.push_back(entry.right);
  }
  return nullptr;
}

bool CompoundFile::hasStream(std::string_view name) const {
  const DirEntry* entry = findInRoot(name);
  // A storage entry of that name yields false, as does no entry.
  return entry && entry->type == static_cast<std::uint8_t>(EntryType::Stream);
}

std::optional<CompoundFile::Stream> CompoundFile::readStream(std::string_view name) const {
  const DirEntry* entry = findInRoot(name);
  if (!entry || entry->type != static_cast<std::uint8_t>(EntryType::Stream)) return std::nullopt;
  // The size is checked against the file before any buffer or run list is made for it. Streams
  // under 4096 bytes live in the mini stream and are copied whole.
  if (entry->size > fileSize_) failDamaged("流的大小超出文件");
  Stream stream;
  // The Stream keeps a pointer to the input given to the constructor, so that input must outlive
  // it.
  stream.file_ = &file_;
  stream.size_ = entry->size;
  if (entry->size < miniCutoff_) {
    stream.copy_ = readMini(entry->start, entry->size);
  } else {
    stream.runs_ = regularRuns(entry->start, entry->size, "工作簿流");
  }
  return stream;
}

std::size_t CompoundFile::Stream::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (runs_.empty()) return MemoryInput(copy_).readAt(offset, out);
  // The run holding `offset`: the last one starting at or before it.
  auto run = std::upper_bound(runs_.begin(), runs_.end(), offset,
                              [](std::uint64_t at, const Run& r) { return at < r.streamOffset; });
  std::size_t done = 0;
  // A regular stream has at least 4096 bytes, so runs_ is non-empty here and starts at stream
  // offset 0, and the decrement is valid. With runs (0, 2048, 1024) and (1024, 5632, 276), reading
  // 100 bytes at offset 1000 takes 24 bytes at file offset 3048, then 76 at 5632.
  for (--run; run != runs_.end() && done < out.size(); ++run) {
    const std::uint64_t into = offset + done - run->streamOffset;
    if (into >= run->length) break;  // past the end of the stream
    const std::size_t want = std::min<std::uint64_t>(out.size() - done, run->length - into);
    const std::size_t got = file_->readAt(run->fileOffset + into, out.subspan(done, want));
    done += got;
    if (got < want) break;  // the file has become shorter since it was opened
  }
  return done;
}

std::span<const std::uint8_t> CompoundFile::Stream::inMemory() const {
  // Only a mini stream's copy, or a single-run stream in an in-memory file, is contiguous.
  // Otherwise the empty span sends callers to readAt.
  if (runs_.empty()) return copy_;
  const std::span<const std::uint8_t> file = file_->inMemory();
  if (runs_.size() != 1 || file.empty()) return {};
  return file.subspan(runs_.front().fileOffset, runs_.front().length);
}

}  // namespace spreadsheet::xls::reading
