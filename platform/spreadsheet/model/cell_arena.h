#pragma once
// Memory for the cells of one worksheet: blocks carved from large chunks that the kernel
// backs with 2 MiB pages, with a free list per block size for reuse. Sizes step by 16 bytes
// up to 128, then by eighths of a power of two, so a row sized exactly wastes little.
//
// A sheet of a million cells fills tens of megabytes at once; taken from the general heap
// in small pieces, much of it lands on 4 KiB pages whose first touch costs more than the
// reading itself. Not thread-safe: a sheet is changed by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace spreadsheet {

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

// An allocator for the containers of a sheet's cells. Without an arena (the default, and for
// copies, which outlive no arena of their own) it uses the general heap.
template <typename T>
class CellAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using propagate_on_container_copy_assignment = std::false_type;

  CellAllocator() = default;
  explicit CellAllocator(CellArena* arena) : arena_(arena) {}
  template <typename U>
  CellAllocator(const CellAllocator<U>& other) : arena_(other.arena()) {}

  T* allocate(std::size_t n) {
    if (!arena_) return std::allocator<T>().allocate(n);
    return static_cast<T*>(arena_->allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (!arena_) return std::allocator<T>().deallocate(p, n);
    arena_->deallocate(p, n * sizeof(T));
  }
  CellAllocator select_on_container_copy_construction() const { return CellAllocator(); }

  CellArena* arena() const { return arena_; }
  template <typename U>
  bool operator==(const CellAllocator<U>& other) const {
    return arena_ == other.arena();
  }

 private:
  CellArena* arena_ = nullptr;
};

}  // namespace spreadsheet
