#pragma once
// The stdio calls minizip's file access needs that POSIX and the Windows C runtime spell
// differently: opening by the host's own path form (char on POSIX, UTF-16 on Windows), and
// 64-bit positions. Failures leave errno set, as stdio does.

#include <cstdint>
#include <cstdio>

namespace platform::zip_stdio {

// `path` is a host path's c_str(). Created only where no file is, when `create`.
std::FILE* open(const void* path, bool create);
std::int64_t tell(std::FILE* file);
int seek(std::FILE* file, std::int64_t offset, int whence);

}  // namespace platform::zip_stdio
