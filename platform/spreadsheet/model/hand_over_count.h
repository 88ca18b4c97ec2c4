#pragma once
// How many items one thread has handed to another so far, and whether it has handed the last:
// one word, so that a thread waiting for more sees either change.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace spreadsheet {

class HandOverCount {
 public:
  struct Seen {
    std::size_t count;
    bool last;
    std::uint64_t word;
  };

  // The handing thread: everything it wrote before is visible to a thread that sees `count`.
  void handOver(std::size_t count, bool last) {
    word_.store(std::uint64_t{count} * 2 + (last ? 1 : 0), std::memory_order_release);
    word_.notify_all();
  }

  // The taking thread.
  Seen load() const {
    const std::uint64_t word = word_.load(std::memory_order_acquire);
    return {static_cast<std::size_t>(word / 2), word % 2 == 1, word};
  }
  // Sleeps until the count or the last mark differs from what was seen.
  void waitPast(const Seen& seen) const { word_.wait(seen.word, std::memory_order_acquire); }

 private:
  std::atomic<std::uint64_t> word_{0};
};

}  // namespace spreadsheet
