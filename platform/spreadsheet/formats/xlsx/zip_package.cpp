#include "platform/spreadsheet/formats/xlsx/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/spreadsheet/formats/xlsx/chunk_pipeline.h"

namespace spreadsheet::xlsx {
namespace {

// Spreadsheet XML compresses well, but not beyond this; more means a bomb.
constexpr std::uint64_t kMaxRatio = 200;
constexpr std::uint64_t kMinBudget = 64ull << 20;
constexpr std::uint64_t kMaxBudget = 2ull << 30;
// Parts this large are inflated on a second thread while the caller reads them.
constexpr std::uint64_t kOverlappedPartSize = 4ull << 20;

bool equalsIgnoreCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && !b[i];
}

}  // namespace

ZipPackage::ZipPackage(std::span<const std::uint8_t> bytes)
    : budget_(std::clamp<std::uint64_t>(bytes.size() * kMaxRatio, kMinBudget, kMaxBudget)) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    throw std::runtime_error("内存不足");
  }
  archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    zip_source_free(source);
    zip_error_fini(&error);
    throw std::runtime_error("不是有效的 Excel 文件（压缩包已损坏或不完整）");
  }
  zip_error_fini(&error);
}

ZipPackage::~ZipPackage() {
  if (archive_) zip_discard(archive_);
}

std::int64_t ZipPackage::find(const std::string& name) const {
  const zip_int64_t exact = zip_name_locate(archive_, name.c_str(), 0);
  if (exact >= 0) return exact;
  // Part names compare without regard to letter case (OPC).
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
    if (entry && equalsIgnoreCase(name, entry)) return i;
  }
  return -1;
}

bool ZipPackage::contains(const std::string& name) const {
  return find(name) >= 0;
}

bool ZipPackage::stream(const std::string& name, const std::function<void(std::string_view)>& sink,
                        std::size_t chunkSize) {
  const std::int64_t index = find(name);
  if (index < 0) return false;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const bool sized = zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
                     (stat.valid & ZIP_STAT_SIZE);
  if (sized && stat.size > budget_) throw std::runtime_error("文件内容过大（" + name + "）");
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) throw std::runtime_error("无法解压 " + name + "（加密或已损坏）");
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);
  const auto inflate = [&](char* buffer) -> std::size_t {
    const zip_int64_t n = zip_fread(file, buffer, chunkSize);
    if (n < 0) throw std::runtime_error("无法解压 " + name + "（数据已损坏）");
    // The declared size is not trusted: the budget bounds what is really inflated.
    if (static_cast<std::uint64_t>(n) > budget_)
      throw std::runtime_error("文件内容过大（" + name + "）");
    budget_ -= static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
  };
  if (sized && stat.size >= kOverlappedPartSize) {
    pipelineChunks(chunkSize, inflate, sink);
  } else {
    std::vector<char> chunk(chunkSize);
    while (const std::size_t n = inflate(chunk.data())) sink(std::string_view(chunk.data(), n));
  }
  if (zip_fclose(closer.release()) != 0)
    throw std::runtime_error("无法解压 " + name + "（校验失败）");
  return true;
}

std::optional<std::string> ZipPackage::read(const std::string& name) {
  std::string out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const std::int64_t index = find(name);
  if (index >= 0 && zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) && stat.size <= budget_) {
    out.reserve(static_cast<std::size_t>(stat.size));
  }
  if (!stream(
          name, [&out](std::string_view chunk) { out.append(chunk); }, 1 << 16)) {
    return std::nullopt;
  }
  return out;
}

std::string resolvePartName(const std::string& baseFolder, const std::string& target) {
  std::string path = target.starts_with('/') ? target.substr(1) : baseFolder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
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
