#include "platform/spreadsheet/model/concurrent_text_table.h"

namespace spreadsheet {
namespace {

// Texts are handed over a pool at a time: small pools keep the taking thread close behind.
constexpr std::size_t kHandedOverPool = std::size_t{256} << 10;

}  // namespace

ConcurrentTextTable::ConcurrentTextTable(std::size_t count, std::size_t expectedBytes) {
  filler_.blocks = platform::LargeBlockAllocator<detail::TextBlock*>().allocate(count);
  filler_.builder.emplace(expectedBytes, kHandedOverPool);
  taker_ = {count, filler_.blocks, 0};
}

ConcurrentTextTable::~ConcurrentTextTable() {
  filler_.builder.reset();
  // The table's references to its texts, a pool at a time.
  for (const PoolRun& run : filler_.runs) {
    run.pool->release(run.texts);
  }
  platform::LargeBlockAllocator<detail::TextBlock*>().deallocate(filler_.blocks, taker_.count);
}

std::size_t ConcurrentTextTable::take(CellValue text) {
  detail::TextBlock* block = detail::TextStorage::takeBlock(std::move(text));
  const std::size_t size = block->size;  // its reference now counts in its pool's run
  filler_.blocks[filler_.added++] = block;
  detail::TextPool* pool = block->pool();
  if (!filler_.runs.empty() && filler_.runs.back().pool == pool) {
    ++filler_.runs.back().texts;
  } else {
    filler_.runs.push_back({pool, 1});
  }
  const std::size_t settled = filler_.builder->settledTexts();
  if (settled > filler_.handedOver) handOver(settled, false);
  return size;
}

void ConcurrentTextTable::end() {
  filler_.builder.reset();  // lets go of the pool being filled
  handOver(filler_.added, true);
}

void ConcurrentTextTable::handOver(std::size_t settled, bool ended) {
  filler_.handedOver = settled;
  progress_.handOver(settled, ended);
}

bool ConcurrentTextTable::waitFor(std::size_t index) {
  for (;;) {
    const HandOverCount::Seen seen = progress_.load();
    taker_.ready = seen.count;
    if (index < taker_.ready) return true;
    if (seen.last) return false;
    progress_.waitPast(seen);
  }
}

}  // namespace spreadsheet
