#include "platform/spreadsheet/formats/xlsx/zip_file_creation.h"

#include <minizip/zip.h>
// iowin32.h still spells its prototypes with zlib's old OF() macro, which zlib no longer defines.
#ifndef OF
#define OF(arguments) arguments
#endif
#include <minizip/iowin32.h>

#include "platform/shell/win32/wide_text.h"

namespace spreadsheet::xlsx {

// minizip's Win32 access opens by UTF-16 name (CreateFileW); the long form lets names past
// MAX_PATH through. zipOpen2_64 keeps its own copy of the access functions.
void* createZipFile(const std::filesystem::path& path) {
  zlib_filefunc64_def access{};
  ::fill_win32_filefunc64W(&access);
  const std::wstring name = platform::win32::longPathOf(path);
  return zipOpen2_64(name.c_str(), APPEND_STATUS_CREATE, nullptr, &access);
}

}  // namespace spreadsheet::xlsx
