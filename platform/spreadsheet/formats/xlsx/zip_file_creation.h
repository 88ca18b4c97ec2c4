#pragma once
// Where minizip's writer gets its file: by the system's own path form (UTF-16 and long names on
// Windows, where minizip's default stdio access would take only the narrow code page).

#include <filesystem>

namespace spreadsheet::xlsx {

// A zip opened for writing at `path`, which is made or emptied; nullptr when that fails.
void* createZipFile(const std::filesystem::path& path);

}  // namespace spreadsheet::xlsx
