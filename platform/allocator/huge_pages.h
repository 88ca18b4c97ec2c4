#pragma once
// Memory in 2 MiB pages for the large buffers of a workbook (file bytes, string tables, text
// pools, the large chunks of a cell arena). The first touch of fresh memory costs a page fault per
// page; on 4 KiB pages that is about 3 ms per megabyte on a virtual machine, on 2 MiB pages next to
// nothing. Kernels that grant huge pages only on request (the usual setting) get the request
// here; elsewhere the memory is ordinary.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/allocator/address_sanitizer.h"

namespace platform {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Heap memory of `bytes` (a multiple of 2 MiB), aligned to 2 MiB and marked for huge pages
// where the system takes such a request; nullptr when refused. Freed with freeHugePages. From
// the heap, so memory freed by one workbook serves the next without fresh page faults.
void* allocateHugePages(std::size_t bytes);
void freeHugePages(void* memory) noexcept;
inline constexpr std::size_t roundToHugePages(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

// An allocator that takes blocks of a megabyte or more in huge pages and smaller ones from
// the heap.
template <typename T>
class LargeBlockAllocator {
 public:
  using value_type = T;
  using is_always_equal = std::true_type;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (!isLarge(bytes)) return std::allocator<T>().allocate(n);
    void* memory = allocateHugePages(roundToHugePages(bytes));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (!isLarge(bytes)) return std::allocator<T>().deallocate(p, n);
    freeHugePages(p);
  }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const {
    return true;
  }

 private:
  static bool isLarge([[maybe_unused]] std::size_t bytes) {
#if STW_ADDRESS_SANITIZER
    return false;  // every block on the heap on its own, where AddressSanitizer watches it
#else
    return bytes >= (std::size_t{1} << 20);
#endif
  }
};

}  // namespace platform
