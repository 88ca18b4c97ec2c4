#include "platform/allocator/huge_pages.h"

#include <sys/mman.h>

namespace platform {

void* allocateHugePages(std::size_t bytes) {
  void* memory = std::aligned_alloc(kHugePageBytes, bytes);
  if (memory) ::madvise(memory, bytes, MADV_HUGEPAGE);  // a request; refused where off
  return memory;
}

void freeHugePages(void* memory) noexcept {
  std::free(memory);
}

}  // namespace platform
