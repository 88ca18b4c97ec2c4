#pragma once
// Where the characters of text values live: pools that many texts share, each freed with the
// last reference to any of its texts. A value holds the address of its text's characters; a
// header before them says the text's size and where its pool starts.
//
// The counts are atomic, so a value may be copied or dropped on any thread. A copied cell
// costs one uncontended atomic add, which on the steps' figures is within their noise.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/spreadsheet/types/cell_value.h"

namespace spreadsheet::detail {

// One allocation holding texts; it goes with the last reference to any of them.
struct TextPool {
  std::atomic<std::uint64_t> refs{0};
  bool inHugePages = false;  // from allocateHugePages rather than operator new

  void retain(std::uint64_t count = 1) { refs.fetch_add(count, std::memory_order_relaxed); }
  // Drops `count` references, freeing the pool with the last.
  void release(std::uint64_t count = 1) noexcept;
};

// A text in a pool: its characters, and a NUL after them, follow this header.
struct TextBlock {
  std::uint32_t size;
  std::uint32_t poolOffset;  // bytes back from this header to its pool's
  TextPool* pool() const {
    return reinterpret_cast<TextPool*>(reinterpret_cast<char*>(const_cast<TextBlock*>(this)) -
                                       poolOffset);
  }
  const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
  char* chars() { return reinterpret_cast<char*>(this + 1); }
  static TextBlock* of(const char* chars) {
    return reinterpret_cast<TextBlock*>(const_cast<char*>(chars)) - 1;
  }
};

// The one way between text values and their blocks.
struct TextStorage {
  // A value for `block` that takes over one reference already counted in its pool.
  static CellValue adopt(TextBlock* block);
  // The block of a text value, which keeps its reference: the caller now counts it.
  static TextBlock* takeBlock(CellValue&& text);
  // A text in a pool of its own.
  static CellValue single(std::string_view text);
  // Writes a text into `pool` at `at`, returning a value that holds one new reference.
  static CellValue place(TextPool* pool, char* at, std::size_t size);
  static char* charsAt(char* at) { return at + sizeof(TextBlock); }
};

// Makes text values that share large allocations, for the many short texts of a string
// table. Each value keeps its pool alive; the builder holds the pool it is filling.
//
// Pools start small and double up to 2 MiB, which come in huge pages: one page fault for
// two megabytes of texts rather than one per 4 KiB. `expectedBytes` (about the bytes the
// texts take, as a string table's record declares it) lets a large table start with large
// pools; it only picks the pool size, so a wrong figure costs nothing but spare room.
class TextPoolBuilder {
 public:
  explicit TextPoolBuilder(std::size_t expectedBytes = 0);
  ~TextPoolBuilder();
  TextPoolBuilder(const TextPoolBuilder&) = delete;
  TextPoolBuilder& operator=(const TextPoolBuilder&) = delete;

  CellValue add(std::string_view text);
  // A text whose characters write(to) writes straight into its place: at most `maxSize`
  // bytes, returning how many it wrote (a text converted from a file's bytes, say).
  template <typename Write>
  CellValue addWritten(std::size_t maxSize, Write write) {
    if (char* at = placeFor(maxSize)) return placed(at, write(TextStorage::charsAt(at)));
    std::string text(maxSize, '\0');
    text.resize(write(text.data()));
    return CellValue::text(text);
  }

 private:
  // Where a text of at most `maxSize` bytes goes (in a new pool where the last is full), or
  // nullptr for a text that goes on its own.
  char* placeFor(std::size_t maxSize);
  // The text of `size` bytes just written at `at` (from placeFor).
  CellValue placed(char* at, std::size_t size);
  // A pool of nextCapacity_ bytes.
  TextPool* newPool();

  TextPool* pool_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t nextCapacity_;
};

}  // namespace spreadsheet::detail
