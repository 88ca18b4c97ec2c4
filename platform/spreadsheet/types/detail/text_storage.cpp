#include "platform/spreadsheet/types/detail/text_storage.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

#include "platform/allocator/huge_pages.h"

namespace spreadsheet::detail {
namespace {

constexpr std::size_t kTextHeader = sizeof(TextBlock);
// The first pool when nothing is known of the texts to come, and the least one when a table
// says how large its texts are: a step that reads hundreds of small exports keeps a pool of
// each alive through the texts it takes over, so a pool sized for a few rows matters there.
constexpr std::size_t kSmallestPool = std::size_t{16} << 10;
constexpr std::size_t kSmallestSizedPool = std::size_t{1} << 10;
constexpr std::size_t kLargestPool = platform::kHugePageBytes;
// A text longer than this goes on its own rather than take much of a pool.
constexpr std::size_t kLongText = std::size_t{128} << 10;
static_assert(kTextHeader == 8 && alignof(TextBlock) == 4 && sizeof(TextPool) % 8 == 0);

// The bytes a text of `size` bytes takes in a pool, rounded so the next header (two 32-bit
// fields) stays aligned.
std::size_t placedSize(std::size_t size) {
  return (kTextHeader + size + 1 + 3) & ~std::size_t{3};
}

void freePool(TextPool* pool) noexcept {
  const bool inHugePages = pool->inHugePages;
  pool->~TextPool();
  if (inHugePages) {
    platform::freeHugePages(pool);
  } else {
    ::operator delete(pool);
  }
}

}  // namespace

void TextPool::release(std::uint64_t count) noexcept {
  if (refs.fetch_sub(count, std::memory_order_acq_rel) == count) freePool(this);
}

void retainText(const char* chars) noexcept {
  TextBlock::of(chars)->pool()->retain();
}

void releaseText(const char* chars) noexcept {
  TextBlock::of(chars)->pool()->release();
}

std::size_t longTextSize(const char* chars) noexcept {
  return TextBlock::of(chars)->size;
}

CellValue TextStorage::adopt(TextBlock* block) {
  CellValue value(CellValue::Type::Text);
  const char* chars = block->chars();
  std::memcpy(value.payload_, &chars, sizeof chars);
  const std::uint32_t shortSize = std::min(block->size, CellValue::kLongText);
  for (int i = 0; i < 3; ++i) value.shortSize_[i] = static_cast<unsigned char>(shortSize >> 8 * i);
  return value;
}

TextBlock* TextStorage::takeBlock(CellValue&& text) {
  TextBlock* block = TextBlock::of(text.chars());
  text.type_ = CellValue::Type::Empty;
  return block;
}

CellValue TextStorage::place(TextPool* pool, char* at, std::size_t size) {
  const auto offset = static_cast<std::uint32_t>(at - reinterpret_cast<char*>(pool));
  auto* block = new (at) TextBlock{static_cast<std::uint32_t>(size), offset};
  block->chars()[size] = '\0';
  pool->retain();
  return adopt(block);
}

CellValue TextStorage::single(std::string_view v) {
  if (v.size() > std::numeric_limits<std::uint32_t>::max() - sizeof(TextPool) - kTextHeader - 8) {
    throw std::bad_alloc();
  }
  void* memory = ::operator new(sizeof(TextPool) + placedSize(v.size()));
  auto* pool = new (memory) TextPool;
  char* at = static_cast<char*>(memory) + sizeof(TextPool);
  if (!v.empty()) std::memcpy(charsAt(at), v.data(), v.size());
  return place(pool, at, v.size());
}

// A small table's bytes hold its texts in UTF-16 or Latin-1, with a few bytes of header each;
// here a Chinese character takes three bytes where it took two, and each text its header:
// twice the declared bytes hold them, so a small table fits in one pool of its size. A large
// table starts at its declared size and grows by doubling, up to pools in huge pages.
TextPoolBuilder::TextPoolBuilder(std::size_t expectedBytes) : nextCapacity_(kSmallestPool) {
  if (expectedBytes == 0) return;
  if (expectedBytes < kSmallestPool / 2) {
    nextCapacity_ =
        std::max(std::bit_ceil(expectedBytes * 2 + sizeof(TextPool)), kSmallestSizedPool);
  } else {
    nextCapacity_ = std::clamp(std::bit_ceil(std::min(expectedBytes, kLargestPool)), kSmallestPool,
                               kLargestPool);
  }
}

TextPoolBuilder::~TextPoolBuilder() {
  if (pool_) pool_->release();
}

TextPool* TextPoolBuilder::newPool() {
  const bool inHugePages = nextCapacity_ == kLargestPool;
  void* memory = inHugePages ? platform::allocateHugePages(nextCapacity_)
                             : ::operator new(nextCapacity_, std::nothrow);
  if (!memory) throw std::bad_alloc();
  auto* pool = new (memory) TextPool;
  pool->inHugePages = inHugePages;
  return pool;
}

CellValue TextPoolBuilder::add(std::string_view text) {
  return addWritten(text.size(), [text](char* to) {
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return text.size();
  });
}

char* TextPoolBuilder::placeFor(std::size_t maxSize) {
  const std::size_t size = placedSize(maxSize);
  // A long text goes on its own rather than start a pool it would mostly fill, and so does
  // any text that would not fit in the next pool.
  if (size > kLongText || size > nextCapacity_ - sizeof(TextPool)) return nullptr;
  if (!pool_ || used_ + size > capacity_) {
    TextPool* fresh = newPool();
    fresh->retain();  // the builder's own reference
    if (pool_) pool_->release();
    pool_ = fresh;
    capacity_ = nextCapacity_;
    used_ = sizeof(TextPool);
    nextCapacity_ = std::min(nextCapacity_ * 2, kLargestPool);
  }
  return reinterpret_cast<char*>(pool_) + used_;
}

CellValue TextPoolBuilder::placed(char* at, std::size_t size) {
  used_ += placedSize(size);
  return TextStorage::place(pool_, at, size);
}

}  // namespace spreadsheet::detail
