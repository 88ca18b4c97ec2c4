#pragma once
// The texts of a file's string table, made in order on a helper thread while the thread that
// reads the cells takes each one as soon as it is ready.
//
// A text's pool is shared and counted with plain integers (cell_value.h), so a text passes to
// the taking thread only with its whole pool: once the helper has moved on to the next pool,
// it never touches the last one again, and from then on only the taking thread copies or
// releases those texts. A text is therefore ready some way behind the helper (at most one
// pool's worth, 256 KiB of texts).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/hand_over_count.h"
#include "platform/spreadsheet/model/large_buffer.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/detail/text_storage.h"

namespace spreadsheet {

class ConcurrentTextTable {
 public:
  // Room for `count` texts of about `expectedBytes` in all (see TextPoolBuilder); made on the
  // taking thread.
  ConcurrentTextTable(std::size_t count, std::size_t expectedBytes);
  // On the taking thread, once filling has ended (finish or abandon).
  ~ConcurrentTextTable();
  ConcurrentTextTable(const ConcurrentTextTable&) = delete;
  ConcurrentTextTable& operator=(const ConcurrentTextTable&) = delete;

  // Filling, on one thread throughout (which may be the taking thread): the texts in order,
  // at most size() of them.
  void add(std::string_view text) { take(filler_.builder->add(text)); }
  // The same for a text written straight into its place (TextPoolBuilder::addWritten);
  // returns its size.
  template <typename Write>
  std::size_t addWritten(std::size_t maxSize, Write write) {
    return take(filler_.builder->addWritten(maxSize, write));
  }
  // Hands over every text added and ends filling.
  void finish() { end(); }
  // Ends filling early (after a failure): the texts added are handed over, and a wait for a
  // text that was not added ends.
  void abandon() { end(); }

  // Taking, on the thread that made the table.
  std::size_t size() const { return taker_.count; }
  // The text at `index` (below size()), waiting until it is handed over; an empty value when
  // filling ended without it.
  CellValue at(std::size_t index) {
    if (index >= taker_.ready && !waitFor(index)) return CellValue();
    detail::TextBlock* block = taker_.blocks[index];
    block->pool()->retain();
    return detail::TextStorage::adopt(block);
  }

 private:
  // Keeps the text just added, returning its size.
  std::size_t take(CellValue text);
  // Whether the text at `index` was handed over, waiting until it is or filling has ended.
  bool waitFor(std::size_t index);
  // Hands over the texts from handedOver_ to `settled`.
  void handOver(std::size_t settled, bool ended);
  void end();

  // Each thread's own fields on cache lines of their own: the taking thread reads its fields
  // for every cell, the filling thread writes its fields for every text, and a line the two
  // shared would pass between the processors each time.
  struct alignas(64) TakerFields {
    std::size_t count;
    detail::TextBlock* const* blocks;
    std::size_t ready;  // the texts known to be handed over
  };
  // The texts of one pool, which lie together: their references go a pool at a time, not a
  // text at a time (a large table's quarter of a million would take a millisecond).
  struct PoolRun {
    detail::TextPool* pool;
    std::size_t texts;
  };
  // The table keeps each text as its block (eight bytes rather than a value's twelve), and its
  // reference to it in the count of its pool's run.
  struct alignas(64) FillerFields {
    detail::TextBlock** blocks = nullptr;  // room for them all, made once
    std::size_t added = 0;
    std::optional<detail::TextPoolBuilder> builder;
    std::size_t handedOver = 0;
    std::vector<PoolRun> runs;
  };
  TakerFields taker_;
  FillerFields filler_;
  // What the taking thread may read: the texts handed over, and whether filling has ended.
  alignas(64) HandOverCount progress_;
};

}  // namespace spreadsheet
