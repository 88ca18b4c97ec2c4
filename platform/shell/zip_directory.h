#pragma once
// The central directory of a zip archive opened with minizip, read whole at once, so that a
// damaged directory is refused before any entry is read and entries are found again without
// going through it.

#include <minizip/unzip.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ZipDirectoryEntry {
  std::string name;  // the bytes as stored; folders end in "/"
  unz_file_info64 info;
  unz64_file_pos position;  // for unzGoToFilePos64
};

// Every entry in the order of the directory; nullopt when a record is missing or broken.
std::optional<std::vector<ZipDirectoryEntry>> readZipDirectory(unzFile archive);

// Whether minizip can inflate the entry itself: stored or deflated, and not encrypted (it
// would hand back the bytes of any other method, or of an encrypted entry, unchanged).
bool isPlainZipEntry(const unz_file_info64& info);

// Whether the entry's sizes are zip64 ones (4 GiB or more). The minizip of this system (1.1)
// finds them in the extra field only where `long` has 32 bits: here it takes 0xFFFFFFFF for
// the size and cannot read such an entry whole.
bool hasZip64Sizes(const unz_file_info64& info);

}  // namespace platform
