#pragma once
// The value of one cell: empty, number, text (UTF-8), boolean or error.
//
// Twelve bytes, so a stored cell with its style and column takes twenty. A text lives in a
// pool that every copy shares (counted references): the cells that show one shared string
// of a file hold one text between them, and the texts of a file's string table share a few
// large pools (TextPoolBuilder) rather than an allocation each.
//
// Thread rule: the counts are plain integers, not atomics (an atomic add per copied cell
// costs a tenth of reading a file), so a text and every copy of it belong to the thread that
// made it, as the workbook it came from does. Copy, assign and destroy text values only on
// that thread; a debug build records the thread in each pool and stops on a copy or release
// anywhere else.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#ifndef NDEBUG
#include <thread>
#endif

namespace spreadsheet {

// Error values by their BIFF code.
enum class ErrorCode : std::uint8_t {
  Null = 0x00,
  Div0 = 0x07,
  Value = 0x0F,
  Ref = 0x17,
  Name = 0x1D,
  Num = 0x24,
  NA = 0x2A,
};

// "#N/A", "#DIV/0!", ...
std::string_view errorName(ErrorCode code);

class CellValue {
 public:
  enum class Type : std::uint8_t { Empty, Number, Text, Boolean, Error };

  CellValue() = default;
  CellValue(const CellValue& other) noexcept : type_(other.type_) {
    std::memcpy(payload_, other.payload_, sizeof payload_);
    if (type_ == Type::Text) block()->pool()->retain();
  }
  CellValue(CellValue&& other) noexcept : type_(other.type_) {
    std::memcpy(payload_, other.payload_, sizeof payload_);
    other.type_ = Type::Empty;
  }
  CellValue& operator=(const CellValue& other) noexcept {
    CellValue copy(other);
    swap(copy);
    return *this;
  }
  CellValue& operator=(CellValue&& other) noexcept {
    CellValue moved(std::move(other));
    swap(moved);
    return *this;
  }
  ~CellValue() { release(); }

  static CellValue number(double v) {
    CellValue value(Type::Number);
    std::memcpy(value.payload_, &v, sizeof v);
    return value;
  }
  static CellValue text(std::string_view v);
  static CellValue boolean(bool v) {
    CellValue value(Type::Boolean);
    value.payload_[0] = v ? 1 : 0;
    return value;
  }
  static CellValue error(ErrorCode v) {
    CellValue value(Type::Error);
    value.payload_[0] = static_cast<unsigned char>(v);
    return value;
  }

  Type type() const { return type_; }
  bool isEmpty() const { return type_ == Type::Empty; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isText() const { return type_ == Type::Text; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isError() const { return type_ == Type::Error; }

  // Each accessor answers a neutral value (0, "", false, #N/A) for a value of another type.
  double asNumber() const {
    if (type_ != Type::Number) return 0;
    double v;
    std::memcpy(&v, payload_, sizeof v);
    return v;
  }
  std::string_view asText() const {
    if (type_ != Type::Text) return {};
    const TextBlock* b = block();
    return {b->chars(), b->size};
  }
  // The text with a terminating NUL (for C interfaces); "" for a value of another type.
  const char* asCText() const { return type_ == Type::Text ? block()->chars() : ""; }
  bool asBoolean() const { return type_ == Type::Boolean && payload_[0] != 0; }
  ErrorCode asError() const {
    return type_ == Type::Error ? static_cast<ErrorCode>(payload_[0]) : ErrorCode::NA;
  }

  bool operator==(const CellValue& other) const;

  void swap(CellValue& other) noexcept {
    unsigned char payload[sizeof payload_];
    std::memcpy(payload, payload_, sizeof payload);
    std::memcpy(payload_, other.payload_, sizeof payload);
    std::memcpy(other.payload_, payload, sizeof payload);
    std::swap(type_, other.type_);
  }

 private:
  friend class TextPoolBuilder;
  friend class ConcurrentTextTable;

  // A block of huge pages that pools smaller than it share; it goes with the last of them.
  // Its count is atomic: the pools of a ConcurrentTextTable are carved on one thread and
  // freed on another.
  struct PoolSlab {
    std::atomic<std::uint32_t> users;
  };
  // One allocation holding texts; it goes with the last reference to any of them.
  struct TextPool {
    std::uint64_t refs = 0;
    bool inHugePages = false;  // from platform::allocateHugePages rather than operator new
    PoolSlab* slab = nullptr;  // or a share of that slab
#ifndef NDEBUG
    std::thread::id owner = std::this_thread::get_id();
#endif
    void retain() {
      assertOwningThread();
      ++refs;
    }
    // True when that was the last reference.
    bool drop() {
      assertOwningThread();
      return --refs == 0;
    }
    void assertOwningThread() const {
      assert(owner == std::this_thread::get_id() &&
             "a cell text is copied or released on a thread other than the one that made it");
    }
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
  };
  // Writes a text into a pool at `at`, returning a value that holds one new reference.
  static CellValue placeText(TextPool* pool, char* at, std::string_view v);
  // The same for `size` characters already written where the text's characters go.
  static CellValue placeWritten(TextPool* pool, char* at, std::size_t size);
  static char* charsAt(char* at) {
    return at + sizeof(TextBlock);
  }

  explicit CellValue(Type type) : type_(type) {}
  TextBlock* block() const {
    TextBlock* b;
    std::memcpy(&b, payload_, sizeof b);
    return b;
  }
  void release() noexcept {
    if (type_ != Type::Text) return;
    TextPool* pool = block()->pool();
    if (pool->drop()) freePool(pool);
  }
  static void freePool(TextPool* pool) noexcept;
  static void releaseSlab(PoolSlab* slab) noexcept;

  // The number, the text block's address, the boolean or the error code; four-byte aligned
  // (read and written with memcpy) so the value packs into twelve bytes.
  alignas(4) unsigned char payload_[8] = {};
  Type type_ = Type::Empty;
};

static_assert(sizeof(CellValue) == 12);

// Makes text values that share large allocations, for the many short texts of a string
// table. Each value keeps its pool alive; the builder holds the pool it is filling.
//
// Pools start small and double up to 2 MiB, which come in huge pages: one page fault for
// two megabytes of texts rather than one per 4 KiB. `expectedBytes` (about the bytes the
// texts take, as a string table's record declares it) lets a large table start with large
// pools; it only picks the pool size, so a wrong figure costs nothing but spare room.
// `largestPool` (a power of two from 16 KiB) keeps pools smaller where a pool is handed on
// as soon as it is full (ConcurrentTextTable); such pools share slabs of huge pages when
// the texts are expected to fill them.
class TextPoolBuilder {
 public:
  explicit TextPoolBuilder(std::size_t expectedBytes = 0,
                           std::size_t largestPool = std::size_t{2} << 20);
  ~TextPoolBuilder();
  TextPoolBuilder(const TextPoolBuilder&) = delete;
  TextPoolBuilder& operator=(const TextPoolBuilder&) = delete;

  CellValue add(std::string_view text);
  // A text whose characters write(to) writes straight into its place: at most `maxSize`
  // bytes, returning how many it wrote (a text converted from a file's bytes, say).
  template <typename Write>
  CellValue addWritten(std::size_t maxSize, Write write) {
    if (char* at = placeFor(maxSize)) return placed(at, write(CellValue::charsAt(at)));
    std::string text(maxSize, '\0');
    text.resize(write(text.data()));
    return CellValue::text(text);
  }
  // How many of the texts added first lie outside the pool being filled: the builder no
  // longer changes their pools' counts (see ConcurrentTextTable).
  std::size_t settledTexts() const { return settled_; }

 private:
  // Where a text of at most `maxSize` bytes goes (in a new pool where the last is full), or
  // nullptr for a text that goes on its own; the text counts as added.
  char* placeFor(std::size_t maxSize);
  // The text of `size` bytes just written at `at` (from placeFor).
  CellValue placed(char* at, std::size_t size);
  // A pool of nextCapacity_ bytes, setting capacity_ to what it holds.
  CellValue::TextPool* newPool();

  CellValue::TextPool* pool_ = nullptr;
  std::size_t added_ = 0;
  std::size_t settled_ = 0;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t nextCapacity_;
  std::size_t largestPool_;
  // Pools kept small carve up slabs of huge pages (inSlabs_): each in huge pages of its own
  // would waste most of them, and from the heap a thread of its own faults each 4 KiB.
  bool inSlabs_;
  CellValue::PoolSlab* slab_ = nullptr;
  std::size_t slabUsed_ = 0;
};

}  // namespace spreadsheet
