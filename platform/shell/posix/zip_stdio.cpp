#include "platform/shell/zip_stdio.h"

namespace platform::zip_stdio {

std::FILE* open(const void* path, bool create) {
  // "e": not inherited by the archivers the program starts.
  return std::fopen(static_cast<const char*>(path), create ? "wbxe" : "rbe");
}

std::int64_t tell(std::FILE* file) {
  return ::ftello(file);
}

int seek(std::FILE* file, std::int64_t offset, int whence) {
  return ::fseeko(file, static_cast<off_t>(offset), whence);
}

}  // namespace platform::zip_stdio
