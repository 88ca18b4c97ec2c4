#include "platform/shell/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/system_error_text.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Deflate's fastest level: spreadsheets shrink nearly as much as at the default level, in
// less than half the time.
constexpr zip_uint32_t kCompressionLevel = 1;

// zip_source_file: the length -1 reads the file to its end.
constexpr zip_int64_t kToEnd = -1;

[[noreturn]] void fail(std::string_view archive, const std::string& reason) {
  throw Error(error_number::kPathFileAccess,
              "压缩文件错误: " + std::string(archive) + "（" + reason + "）");
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// libzip's own texts are English: the cause in the program's words, with the system's
// cause where libzip passes one on.
std::string describe(zip_error_t* error) {
  std::string what;
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_RENAME:
      what = "无法替换原文件";
      break;
    case ZIP_ER_CLOSE:
    case ZIP_ER_WRITE:
      what = "写入失败";
      break;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      what = "文件定位失败";
      break;
    case ZIP_ER_READ:
      what = "读取失败";
      break;
    case ZIP_ER_CRC:
      what = "校验和不符";
      break;
    case ZIP_ER_NOENT:
      what = "文件不存在";
      break;
    case ZIP_ER_EXISTS:
      what = "文件已存在";
      break;
    case ZIP_ER_OPEN:
      what = "无法打开文件";
      break;
    case ZIP_ER_TMPOPEN:
      what = "无法创建临时文件";
      break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      what = "压缩数据损坏";
      break;
    case ZIP_ER_MEMORY:
      what = "内存不足";
      break;
    case ZIP_ER_EOF:
      what = "文件提前结束";
      break;
    case ZIP_ER_NOZIP:
      what = "不是 ZIP 压缩文件";
      break;
    case ZIP_ER_INCONS:
      what = "压缩文件结构不一致";
      break;
    case ZIP_ER_REMOVE:
      what = "无法删除文件";
      break;
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      what = "不支持的压缩文件（分卷、加密或未知压缩方式）";
      break;
    default:
      what = "压缩库错误 " + std::to_string(zip_error_code_zip(error));
      break;
  }
  if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
    what += "：" + systemErrorCause(zip_error_code_system(error));
  }
  return what;
}

ArchiveHandle open(const fs::path& host, int flags, std::string_view shown) {
  int code = 0;
  zip_t* archive = zip_open(host.c_str(), flags, &code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = describe(&error);
    zip_error_fini(&error);
    fail(shown, reason);
  }
  return ArchiveHandle(archive);
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Every folder and file below `root` as entry name -> host path, in name order; folders
// end in "/". A spreadsheet program's lock file is no result: it names whoever has a file
// open, disappears when that program closes, and unpacked beside the file would mark it in
// use.
std::map<std::string, fs::path> treeBelow(const fs::path& root, const fs::path& leaveOut) {
  std::map<std::string, fs::path> entries;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return entries;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = fs::relative(it->path(), root, ec).generic_string();
    if (it->is_directory(ec)) {
      entries[name + "/"] = it->path();
    } else if (it->is_regular_file(ec) && !sameFile(it->path(), leaveOut) &&
               !isLockFileName(it->path().filename().string())) {
      entries[name] = it->path();
    }
  }
  return entries;
}

// Reads the entry to its end: libzip compares the CRC once the last byte is read.
void checkEntry(zip_t* archive, zip_uint64_t index, std::string_view shown) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      !(stat.valid & ZIP_STAT_CRC)) {
    fail(shown, "条目信息不全");
  }
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
  if (!entry) fail(shown, std::string(stat.name) + ": " + describe(zip_get_error(archive)));
  std::array<char, 1 << 16> buffer;
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (got < 0)
      fail(shown, std::string(stat.name) + ": " + describe(zip_file_get_error(entry.get())));
    if (got == 0) break;
    total += static_cast<zip_uint64_t>(got);
  }
  if (total != stat.size) fail(shown, std::string(stat.name) + ": 长度不符");
}

}  // namespace

std::vector<std::string> ZipArchiver::filesBelow(std::string_view folder,
                                                 std::string_view archive) const {
  std::vector<std::string> names;
  for (const auto& [name, host] : treeBelow(files_.hostPath(folder), files_.hostPath(archive))) {
    if (name.back() != '/') names.push_back(name);
  }
  return names;
}

int ZipArchiver::packFolder(std::string_view folder, std::string_view archive) const {
  const fs::path target = files_.hostPath(archive);
  const auto entries = treeBelow(files_.hostPath(folder), target);
  int fileCount = 0;
  {
    // libzip writes the whole archive to a temporary file beside the target at close and
    // renames it into place, so a failure never leaves a partial archive there.
    auto handle = open(target, ZIP_CREATE | ZIP_TRUNCATE, archive);
    for (const auto& [name, host] : entries) {
      if (name.back() == '/') {
        if (zip_dir_add(handle.get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
          fail(archive, name + ": " + describe(zip_get_error(handle.get())));
        }
        continue;
      }
      zip_source_t* source = zip_source_file(handle.get(), host.c_str(), 0, kToEnd);
      const zip_int64_t index =
          source ? zip_file_add(handle.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
      if (index < 0) {
        if (source) zip_source_free(source);
        fail(archive, name + ": " + describe(zip_get_error(handle.get())));
      }
      zip_set_file_compression(handle.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                               kCompressionLevel);
      ++fileCount;
    }
    if (zip_close(handle.get()) != 0) fail(archive, describe(zip_get_error(handle.get())));
    handle.release();
  }

  std::vector<std::string> expected;
  for (const auto& [name, host] : entries) expected.push_back(name);
  try {
    auto written = verifiedEntries(archive);
    std::sort(written.begin(), written.end());
    if (written != expected) fail(archive, "条目与文件夹不符");
  } catch (const Error&) {
    std::error_code ignored;
    fs::remove(target, ignored);
    throw;
  }
  return fileCount;
}

std::vector<std::string> ZipArchiver::verifiedEntries(std::string_view archive) const {
  const fs::path host = files_.hostPath(archive);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) {
    throw Error(error_number::kFileNotFound, "文件未找到: " + std::string(archive));
  }
  // No ZIP_CHECKCONS: it refuses the data descriptors that streaming writers such as bsdtar
  // use; reading every entry back checks what matters.
  auto handle = open(host, ZIP_RDONLY, archive);
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(handle.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) fail(archive, describe(zip_get_error(handle.get())));
    checkEntry(handle.get(), static_cast<zip_uint64_t>(i), archive);
    names.emplace_back(name);
  }
  return names;
}

}  // namespace platform
