#include "platform/shell/zip_directory.h"

namespace platform {
namespace {

constexpr uLong kEncryptedFlag = 1;
constexpr uLong kStored = 0;
constexpr uLong kDeflated = Z_DEFLATED;
// An end record that counts 65535 entries may stand for more (old writers let the count
// wrap): the directory is then read until its records end.
constexpr ZPOS64_T kWrappedEntryCount = 0xFFFF;
// What a directory record holds in place of a size kept in the zip64 extra field.
constexpr ZPOS64_T kZip64Marker = 0xFFFFFFFF;

}  // namespace

std::optional<std::vector<ZipDirectoryEntry>> readZipDirectory(unzFile archive) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return std::nullopt;
  std::vector<ZipDirectoryEntry> entries;
  if (global.number_entry == 0) return entries;
  for (int status = unzGoToFirstFile(archive); status != UNZ_END_OF_LIST_OF_FILE;
       status = unzGoToNextFile(archive)) {
    if (status != UNZ_OK) {
      if (global.number_entry == kWrappedEntryCount && !entries.empty()) break;
      return std::nullopt;
    }
    ZipDirectoryEntry entry{};
    if (unzGetCurrentFileInfo64(archive, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        unzGetFilePos64(archive, &entry.position) != UNZ_OK) {
      return std::nullopt;
    }
    entry.name.resize(entry.info.size_filename);
    if (unzGetCurrentFileInfo64(archive, &entry.info, entry.name.data(), entry.name.size(), nullptr,
                                0, nullptr, 0) != UNZ_OK) {
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool isPlainZipEntry(const unz_file_info64& info) {
  return !(info.flag & kEncryptedFlag) &&
         (info.compression_method == kStored || info.compression_method == kDeflated);
}

bool hasZip64Sizes(const unz_file_info64& info) {
  return info.uncompressed_size >= kZip64Marker || info.compressed_size >= kZip64Marker;
}

}  // namespace platform
