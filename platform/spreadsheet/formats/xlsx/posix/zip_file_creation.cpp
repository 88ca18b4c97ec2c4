/*
 * Creates a new zip archive at `path` with minizip's default file access; null on failure.
 */
#include "platform/spreadsheet/formats/xlsx/zip_file_creation.h"

#include <minizip/zip.h>

namespace spreadsheet::xlsx {

void* createZipFile(const std::filesystem::path& path) {
  return zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
}

}  // namespace spreadsheet::xlsx
