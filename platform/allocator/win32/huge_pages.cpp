#include "platform/allocator/huge_pages.h"

#include <malloc.h>

namespace platform {

// Windows gives large pages only to a process holding the "lock pages in memory" right, which
// store PCs do not grant: the memory is ordinary, aligned as on Linux. The C runtime has no
// aligned_alloc, and what _aligned_malloc gives only _aligned_free takes back.
void* allocateHugePages(std::size_t bytes) {
  return ::_aligned_malloc(bytes, kHugePageBytes);
}

void freeHugePages(void* memory) noexcept {
  ::_aligned_free(memory);
}

}  // namespace platform
