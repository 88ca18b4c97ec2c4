#pragma once
// Memory for the cells of one sheet (the cell store's own): blocks carved from chunks, with
// a free list per block size for reuse. Sizes step by 16 bytes up to 128, then by eighths
// of a power of two, so a row sized exactly wastes little.
//
// The first chunks are small (16 to 64 KiB of the heap), so a sheet of a few rows takes a
// few kilobytes, not a page of 2 MiB; past them a sheet is a large one, and its chunks,
// from 2 MiB doubling, come in huge pages (huge_pages.h), where the first touch of fresh
// memory would otherwise cost more than its reading.
// Not thread-safe: a sheet is changed by one thread at a time.

#include <cstddef>
#include <vector>

namespace spreadsheet::detail {

class CellArena {
 public:
  CellArena() = default;
  ~CellArena();
  CellArena(const CellArena&) = delete;
  CellArena& operator=(const CellArena&) = delete;

  void* allocate(std::size_t bytes);
  void deallocate(void* block, std::size_t bytes) noexcept;

 private:
  static constexpr int kClasses = 8 + 8 * 21;  // blocks of 16 bytes up to 256 MiB
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    void* base;
    std::size_t size;
  };
  static int sizeClass(std::size_t bytes);
  static std::size_t classSize(int k);
  void* carve(std::size_t bytes);

  FreeBlock* free_[kClasses] = {};
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::vector<Chunk> chunks_;
};

}  // namespace spreadsheet::detail
