#include "platform/shell/zip_archive.h"

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/host_entries.h"
#include "platform/shell/host_files.h"
#include "platform/shell/local_time.h"
#include "platform/shell/system_error_text.h"
#include "platform/shell/zip_directory.h"
#include "platform/shell/zip_file_access.h"
#include "platform/shell/zip_source_file.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Deflate's fastest level: spreadsheets shrink nearly as much as at the default level, in
// less than half the time.
constexpr int kCompressionLevel = 1;
constexpr int kStored = 0;
constexpr int kDeflated = Z_DEFLATED;
// zlib's default memory for deflate, and raw deflate data (no zlib header), as zip holds it.
constexpr int kMemoryLevel = 8;
constexpr int kRawDeflate = -MAX_WBITS;
// Made by Unix (3, high byte), so readers take the file modes from the attributes; zip
// format version 6.3.
constexpr uLong kVersionMadeBy = (3 << 8) | 63;
// General purpose bit 11: the name is UTF-8. Set for names beyond ASCII.
constexpr uLong kUtf8NameFlag = 1 << 11;
// External attributes: the Unix mode in the high half, MS-DOS's read-only bit in the low one.
constexpr uLong kDosReadOnly = 0x01;
constexpr uLong kFolderMode = S_IFDIR | 0777;
// An entry whose deflated data could reach 4 GiB carries its sizes as zip64 (deflate grows
// data that does not compress by far less than a 1024th).
constexpr std::uint64_t kZip64Size = 0xFFFFFFFF;
constexpr std::size_t kChunk = 1 << 16;
// The temporary archive is "<archive>.XXXXXX": so many tries at a fresh name.
constexpr int kTemporaryNameTries = 100;

[[noreturn]] void fail(std::string_view archive, const std::string& reason) {
  throw Error(error_number::kPathFileAccess,
              "压缩文件错误: " + std::string(archive) + "（" + reason + "）");
}

// MS-DOS date and time in local time, as zip stores them (two-second steps, 1980 to 2107).
uLong dosDateTime(std::time_t when) {
  std::tm t = localCalendar(when);
  if (t.tm_year < 80) {
    t = std::tm{};
    t.tm_year = 80;
    t.tm_mday = 1;
  } else if (t.tm_year > 207) {
    t = std::tm{};
    t.tm_year = 207;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
  }
  return static_cast<uLong>(t.tm_year - 80) << 25 | static_cast<uLong>(t.tm_mon + 1) << 21 |
         static_cast<uLong>(t.tm_mday) << 16 | static_cast<uLong>(t.tm_hour) << 11 |
         static_cast<uLong>(t.tm_min) << 5 | static_cast<uLong>(t.tm_sec / 2);
}

bool isAscii(const std::string& name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A new archive written under a temporary name beside its place and renamed into it only
// when complete, so a failure never leaves a partial archive there, nor the temporary file.
class ArchiveWriter {
 public:
  ArchiveWriter(const fs::path& target, std::string_view shown)
      : target_(target), shown_(shown), buffer_(std::make_unique_for_overwrite<char[]>(kChunk)) {
    static constexpr char kNameCharacters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameTries && !zip_; ++attempt) {
      std::string suffix = ".";
      for (int i = 0; i < 6; ++i)
        suffix += kNameCharacters[random() % (sizeof kNameCharacters - 1)];
      temporary_ = target_;
      temporary_ += suffix;
      access_.forgetFailure();
      zip_ = zipOpen2_64(temporary_.c_str(), APPEND_STATUS_CREATE, nullptr, access_.functions());
      if (!zip_ && access_.systemError() != EEXIST) break;
    }
    if (!zip_) {
      fail(shown_, access_.systemError()
                       ? "无法创建临时文件：" + systemErrorCause(access_.systemError())
                       : "无法创建临时文件");
    }
  }

  ~ArchiveWriter() {
    if (zip_) zipClose(zip_, nullptr);
    std::error_code ignored;
    if (!committed_) host_entries::remove(temporary_, ignored);
  }
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // A folder entry: stored, empty, dated now.
  void addFolder(const std::string& name) {
    zip_fileinfo entry{};
    entry.dosDate = dosDateTime(std::time(nullptr));
    entry.external_fa = kFolderMode << 16;
    openEntry(name, entry, kStored, 0, false);
    check(zipCloseFileInZip(zip_));
  }

  // The file's bytes to its end, deflated, with its modification time and mode.
  void addFile(const std::string& name, const fs::path& host) {
    // The listing took this path for a file (a link's already resolved): one that has
    // become a link since is not followed.
    ZipSourceFile file(host);
    if (!file.opened()) fail(shown_, name + ": 无法打开文件：" + file.failureCause());
    zip_fileinfo entry{};
    entry.dosDate = dosDateTime(file.modified);
    entry.external_fa =
        static_cast<uLong>(file.unixMode) << 16 | (file.readOnly ? kDosReadOnly : 0);
    const bool zip64 = file.size + file.size / 1024 + kChunk >= kZip64Size;
    openEntry(name, entry, kDeflated, kCompressionLevel, zip64);
    for (;;) {
      const long got = file.read(buffer_.get(), kChunk);
      if (got < 0) fail(shown_, name + ": 读取失败：" + file.failureCause());
      if (got == 0) break;
      check(zipWriteInFileInZip(zip_, buffer_.get(), static_cast<unsigned>(got)));
    }
    check(zipCloseFileInZip(zip_));
  }

  // Writes the directory and puts the archive in its place.
  void commit() {
    check(zipClose(std::exchange(zip_, nullptr), nullptr));
    std::error_code ec;
    if (!host_files::replace(temporary_, target_, ec)) {
      fail(shown_, "无法替换原文件：" + systemErrorCause(ec));
    }
    committed_ = true;
  }

 private:
  void openEntry(const std::string& name, const zip_fileinfo& entry, int method, int level,
                 bool zip64) {
    check(zipOpenNewFileInZip4_64(zip_, name.c_str(), &entry, nullptr, 0, nullptr, 0, nullptr,
                                  method, level, 0, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY,
                                  nullptr, 0, kVersionMadeBy, isAscii(name) ? 0 : kUtf8NameFlag,
                                  zip64 ? 1 : 0));
  }

  // A failed write names the archive, not the entry: the archive is what could not be made.
  void check(int result) const {
    if (result != ZIP_OK) fail(shown_, access_.cause(result));
  }

  fs::path target_;
  fs::path temporary_;
  std::string_view shown_;
  ZipFileAccess access_;
  zipFile zip_ = nullptr;
  bool committed_ = false;
  std::unique_ptr<char[]> buffer_;
};

// Refuses a name a strict reader refuses, or that would unpack outside the folder it is
// unpacked into.
void checkEntryName(const ZipDirectoryEntry& entry, std::string_view shown) {
  const std::string& name = entry.name;
  if ((entry.info.flag & kUtf8NameFlag) && escapedUtf8Name(name) != name) {
    fail(shown, escapedUtf8Name(name) + ": 条目名称标记为 UTF-8 但不是有效的 UTF-8");
  }
  const bool absolute = name.empty() || name.front() == '/' || name.front() == '\\' ||
                        (name.size() >= 2 && name[1] == ':');
  bool climbs = false;
  std::size_t start = 0;
  while (start <= name.size() && !climbs) {
    const std::size_t cut = std::min(name.find_first_of("/\\", start), name.size());
    climbs = name.compare(start, cut - start, "..") == 0;
    start = cut + 1;
  }
  if (absolute || climbs) fail(shown, escapedUtf8Name(name) + ": 条目名称指向解压文件夹之外");
}

// Reads the entry to its end: minizip compares the CRC when it is closed after its last byte.
void checkEntry(unzFile archive, const ZipDirectoryEntry& entry, const ZipFileAccess& access,
                std::string_view shown) {
  if (!isPlainZipEntry(entry.info)) {
    fail(shown, entry.name + ": 不支持的压缩文件（分卷、加密或未知压缩方式）");
  }
  if (hasZip64Sizes(entry.info)) fail(shown, entry.name + ": 超过 4 GB 的条目无法校验");
  if (const int opened = unzOpenCurrentFile(archive); opened != UNZ_OK) {
    fail(shown, entry.name + ": " + access.cause(opened));
  }
  std::array<char, kChunk> buffer;
  ZPOS64_T total = 0;
  for (;;) {
    const int got = unzReadCurrentFile(archive, buffer.data(), buffer.size());
    if (got < 0) {
      unzCloseCurrentFile(archive);
      fail(shown, entry.name + ": " + access.cause(got));
    }
    if (got == 0) break;
    total += static_cast<ZPOS64_T>(got);
  }
  const int closed = unzCloseCurrentFile(archive);
  if (total != entry.info.uncompressed_size) fail(shown, entry.name + ": 长度不符");
  if (closed != UNZ_OK) fail(shown, entry.name + ": " + access.cause(closed));
}

}  // namespace

FolderTree ZipArchiver::contentsToPack(std::string_view folder, std::string_view archive) const {
  const fs::path target = files_.hostPath(archive);
  return listFolderTree(files_.hostPath(folder), [&target](const fs::path& path) {
    return isFileOrNamedAfterIt(path, target);
  });
}

std::vector<std::string> ZipArchiver::filesBelow(std::string_view folder,
                                                 std::string_view archive) const {
  std::vector<std::string> names;
  for (const auto& entry : contentsToPack(folder, archive).entries) {
    if (!entry.isFolder()) names.push_back(entry.name);
  }
  return names;
}

int ZipArchiver::packFolder(std::string_view folder, std::string_view archive) const {
  const fs::path target = files_.hostPath(archive);
  const auto entries = contentsToPack(folder, archive).entries;
  int fileCount = 0;
  {
    ArchiveWriter writer(target, archive);
    for (const auto& entry : entries) {
      if (entry.isFolder()) {
        writer.addFolder(entry.name);
      } else {
        writer.addFile(entry.name, entry.source);
        ++fileCount;
      }
    }
    writer.commit();
  }

  std::vector<std::string> expected;
  for (const auto& entry : entries) expected.push_back(entry.name);
  try {
    auto written = verifiedEntries(archive);
    std::sort(written.begin(), written.end());
    if (written != expected) fail(archive, "条目与文件夹不符");
  } catch (const Error&) {
    std::error_code ignored;
    host_entries::remove(target, ignored);
    throw;
  }
  return fileCount;
}

std::vector<std::string> ZipArchiver::verifiedEntries(std::string_view archive) const {
  const fs::path host = files_.hostPath(archive);
  if (!host_entries::isFile(host)) {
    throw Error(error_number::kFileNotFound, "文件未找到: " + std::string(archive));
  }
  ZipFileAccess access;
  const std::unique_ptr<void, int (*)(unzFile)> handle(
      unzOpen2_64(host.c_str(), access.functions()), unzClose);
  if (!handle) {
    fail(archive, access.systemError() ? access.cause(UNZ_ERRNO) : "不是 ZIP 压缩文件");
  }
  const auto directory = readZipDirectory(handle.get());
  if (!directory) fail(archive, "压缩文件结构不一致");
  std::vector<std::string> names;
  for (const auto& entry : *directory) {
    if (unzGoToFilePos64(handle.get(), &entry.position) != UNZ_OK) {
      fail(archive, "压缩文件结构不一致");
    }
    checkEntryName(entry, archive);
    checkEntry(handle.get(), entry, access, archive);
    names.push_back(entry.name);
  }
  return names;
}

}  // namespace platform
