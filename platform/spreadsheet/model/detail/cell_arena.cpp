#include "platform/spreadsheet/model/detail/cell_arena.h"

#include <algorithm>
#include <bit>
#include <new>

#include "platform/allocator/address_sanitizer.h"
#include "platform/allocator/huge_pages.h"

namespace spreadsheet::detail {
namespace {

using platform::allocateHugePages;
using platform::freeHugePages;
using platform::kHugePageBytes;
using platform::roundToHugePages;

constexpr std::size_t kMinBlock = 16;
constexpr std::size_t kFirstChunk = std::size_t{16} << 10;
constexpr std::size_t kLargestHeapChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{32} << 20;

// A chunk of at least `bytes`: from the heap while small, in huge pages from 2 MiB.
std::size_t chunkSize(std::size_t bytes) {
  return bytes < kHugePageBytes ? bytes : roundToHugePages(bytes);
}
void* allocateChunk(std::size_t size) {
  return size < kHugePageBytes ? ::operator new(size, std::nothrow) : allocateHugePages(size);
}
void freeChunk(void* base, std::size_t size) noexcept {
  if (size < kHugePageBytes) {
    ::operator delete(base);
  } else {
    freeHugePages(base);
  }
}

}  // namespace

CellArena::~CellArena() {
  for (const Chunk& chunk : chunks_) freeChunk(chunk.base, chunk.size);
}

int CellArena::sizeClass(std::size_t bytes) {
  if (bytes <= 8 * kMinBlock)
    return static_cast<int>((std::max<std::size_t>(bytes, 1) + 15) / 16) - 1;
  const int b = std::bit_width(bytes - 1);  // 2^(b-1) < bytes <= 2^b
  const std::size_t step = std::size_t{1} << (b - 4);
  const int q = static_cast<int>((bytes + step - 1) / step);  // 9 to 16 steps
  return 8 + (b - 8) * 8 + (q - 9);
}

std::size_t CellArena::classSize(int k) {
  if (k < 8) return kMinBlock * static_cast<std::size_t>(k + 1);
  const int b = 8 + (k - 8) / 8;
  return static_cast<std::size_t>((k - 8) % 8 + 9) << (b - 4);
}

void* CellArena::allocate(std::size_t bytes) {
#if STW_ADDRESS_SANITIZER
  return ::operator new(bytes);  // every block on its own, where AddressSanitizer watches it
#endif
  const int k = sizeClass(bytes);
  if (k >= kClasses) throw std::bad_alloc();
  if (FreeBlock* block = free_[k]) {
    free_[k] = block->next;
    return block;
  }
  return carve(classSize(k));
}

void CellArena::deallocate(void* block, std::size_t bytes) noexcept {
#if STW_ADDRESS_SANITIZER
  return ::operator delete(block);
#endif
  const int k = sizeClass(bytes);
  free_[k] = new (block) FreeBlock{free_[k]};
}

void* CellArena::carve(std::size_t bytes) {
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    // What is left of the old chunk feeds the free lists.
    while (end_ - next_ >= static_cast<std::ptrdiff_t>(kMinBlock)) {
      const auto left = static_cast<std::size_t>(end_ - next_);
      int k = std::min(sizeClass(left), kClasses - 1);
      if (classSize(k) > left) --k;
      free_[k] = new (next_) FreeBlock{free_[k]};
      next_ += classSize(k);
    }
    const std::size_t last = chunks_.empty() ? kFirstChunk / 2 : chunks_.back().size;
    std::size_t next = std::min(last * 2, kLargestChunk);
    // A sheet past the few small chunks is a large one: on to huge pages, as chunks of
    // the heap in between would cost a page fault per 4 KiB.
    if (next > kLargestHeapChunk) next = std::max(next, kHugePageBytes);
    const std::size_t size = chunkSize(std::max(next, bytes));
    chunks_.reserve(chunks_.size() + 1);
    void* chunk = allocateChunk(size);
    if (!chunk) throw std::bad_alloc();
    chunks_.push_back({chunk, size});
    next_ = static_cast<char*>(chunk);
    end_ = next_ + size;
  }
  void* block = next_;
  next_ += bytes;
  return block;
}

}  // namespace spreadsheet::detail
