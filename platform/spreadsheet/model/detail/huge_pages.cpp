#include "platform/spreadsheet/model/detail/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace spreadsheet::detail {

// From the heap, so memory freed by one workbook serves the next without fresh page faults;
// aligned to a huge page and marked for huge pages, so fresh memory comes in 2 MiB pages.
void* allocateHugePages(std::size_t bytes) {
  void* memory = std::aligned_alloc(kHugePageBytes, bytes);
  if (memory) ::madvise(memory, bytes, MADV_HUGEPAGE);  // a request; refused where off
  return memory;
}

void freeHugePages(void* memory) noexcept {
  std::free(memory);
}

}  // namespace spreadsheet::detail
