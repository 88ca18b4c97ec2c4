#include "platform/spreadsheet/model/concurrent_text_table.h"

namespace spreadsheet {
namespace {

// Texts are handed over a pool at a time: small pools keep the taking thread close behind.
constexpr std::size_t kHandedOverPool = std::size_t{256} << 10;

}  // namespace

ConcurrentTextTable::ConcurrentTextTable(std::size_t count, std::size_t expectedBytes) {
  filler_.values.reserve(count);
  filler_.builder.emplace(expectedBytes, kHandedOverPool);
  taker_ = {count, filler_.values.data(), 0};
}

void ConcurrentTextTable::add(std::string_view text) {
  filler_.values.push_back(filler_.builder->add(text));  // within the reserved room
  const std::size_t settled = filler_.builder->settledTexts();
  if (settled > filler_.handedOver) handOver(settled, false);
}

void ConcurrentTextTable::end() {
  filler_.builder.reset();  // lets go of the pool being filled
  handOver(filler_.values.size(), true);
}

void ConcurrentTextTable::handOver(std::size_t settled, bool ended) {
#ifndef NDEBUG
  // The pools of these texts now belong to the taking thread (their debug check).
  for (std::size_t i = filler_.handedOver; i < settled; ++i) {
    const CellValue& value = filler_.values[i];
    if (value.isText()) value.block()->pool()->owner = takingThread_;
  }
#endif
  filler_.handedOver = settled;
  progress_.store(std::uint64_t{settled} * 2 + (ended ? 1 : 0), std::memory_order_release);
  progress_.notify_all();
}

const CellValue* ConcurrentTextTable::waitFor(std::size_t index) {
  for (;;) {
    const std::uint64_t progress = progress_.load(std::memory_order_acquire);
    taker_.ready = static_cast<std::size_t>(progress / 2);
    if (index < taker_.ready) return taker_.base + index;
    if (progress % 2 == 1) return nullptr;
    progress_.wait(progress, std::memory_order_acquire);
  }
}

}  // namespace spreadsheet
