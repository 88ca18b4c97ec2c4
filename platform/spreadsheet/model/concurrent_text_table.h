#pragma once
// The texts of a file's string table, made in order on a helper thread while the thread that
// reads the cells takes each one as soon as it is ready.
//
// A text's pool is shared and counted with plain integers (cell_value.h), so a text passes to
// the taking thread only with its whole pool: once the helper has moved on to the next pool,
// it never touches the last one again, and from then on only the taking thread copies or
// releases those texts. A text is therefore ready some way behind the helper (at most one
// pool's worth, 2 MiB of texts).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#ifndef NDEBUG
#include <thread>
#endif

#include "platform/spreadsheet/model/cell_value.h"
#include "platform/spreadsheet/model/large_buffer.h"

namespace spreadsheet {

class ConcurrentTextTable {
 public:
  // Room for `count` texts of about `expectedBytes` in all (see TextPoolBuilder); made on the
  // taking thread.
  ConcurrentTextTable(std::size_t count, std::size_t expectedBytes);
  // On the taking thread, once filling has ended (finish or abandon).
  ~ConcurrentTextTable() = default;
  ConcurrentTextTable(const ConcurrentTextTable&) = delete;
  ConcurrentTextTable& operator=(const ConcurrentTextTable&) = delete;

  // Filling, on one thread throughout (which may be the taking thread): the texts in order,
  // at most size() of them.
  void add(std::string_view text);
  // Hands over every text added and ends filling.
  void finish() { end(); }
  // Ends filling early (after a failure): the texts added are handed over, and a wait for a
  // text that was not added ends.
  void abandon() { end(); }

  // Taking, on the thread that made the table.
  std::size_t size() const { return taker_.count; }
  // The text at `index` (below size()), waiting until it is handed over; nullptr when filling
  // ended without it.
  const CellValue* at(std::size_t index) {
    if (index < taker_.ready) return taker_.base + index;
    return waitFor(index);
  }

 private:
  const CellValue* waitFor(std::size_t index);
  // Hands over the texts from handedOver_ to `settled`.
  void handOver(std::size_t settled, bool ended);
  void end();

  // Each thread's own fields on cache lines of their own: the taking thread reads its fields
  // for every cell, the filling thread writes its fields for every text, and a line the two
  // shared would pass between the processors each time.
  struct alignas(64) TakerFields {
    std::size_t count;
    const CellValue* base;
    std::size_t ready;  // the texts known to be handed over
  };
  struct alignas(64) FillerFields {
    LargeBuffer<CellValue> values;  // reserved once: appended in place
    std::optional<TextPoolBuilder> builder;
    std::size_t handedOver = 0;
  };
  TakerFields taker_;
  FillerFields filler_;
  // What the taking thread may read: the texts handed over, times two, plus one once filling
  // has ended (one word, so a waiter sees either change).
  alignas(64) std::atomic<std::uint64_t> progress_{0};
#ifndef NDEBUG
  std::thread::id takingThread_ = std::this_thread::get_id();
#endif
};

}  // namespace spreadsheet
