/*
 * Runs `produce` on a second thread and `consume` on the calling thread over a ring of four
 * buffers: the producer fills slot produced % 4 while fewer than four chunks are outstanding, and
 * the caller consumes slot consumed % 4 in order. Both counters, the finished and stop flags and
 * the saved exception are shared under one mutex, and each change wakes the other side through one
 * condition variable. A failure of `produce` is kept until the caller has consumed every chunk
 * made before it. A failure of `consume` sets stop and joins the producer before it is rethrown.
 */
#include "platform/spreadsheet/formats/xlsx/chunk_pipeline.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace spreadsheet::xlsx {
namespace {

constexpr int kBuffers = 4;

struct Slot {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};

}  // namespace

void pipelineChunks(std::size_t chunkSize, const std::function<std::size_t(char*)>& produce,
                    const std::function<void(std::string_view)>& consume) {
  std::vector<Slot> slots(kBuffers);
  for (Slot& slot : slots) slot.bytes = std::make_unique_for_overwrite<char[]>(chunkSize);
  std::mutex mutex;
  std::condition_variable changed;
  long produced = 0, consumed = 0;  // chunks handed over and given back, counted from 0
  bool finished = false, stop = false;
  std::exception_ptr failure;

  std::thread producer([&] {
    for (;;) {
      {
        std::unique_lock lock(mutex);
        // A slot is free once its previous chunk has been given back; e.g. produced 5, consumed 2
        // leaves three outstanding, and slot 1 (chunk 1, consumed) is refilled.
        changed.wait(lock, [&] { return stop || produced - consumed < kBuffers; });
        if (stop) return;
      }
      // Filled outside the lock: the consumer does not touch this slot until `produced` counts it.
      Slot& slot = slots[produced % kBuffers];
      std::size_t n = 0;
      std::exception_ptr error;
      try {
        n = produce(slot.bytes.get());
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard lock(mutex);
      // The end or an error sets finished without counting a chunk, so the consumer stops once it
      // has caught up.
      if (error || n == 0) {
        failure = error;
        finished = true;
        changed.notify_all();
        return;
      }
      slot.size = n;
      ++produced;
      changed.notify_all();
    }
  });

  try {
    for (;;) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return finished || produced > consumed; });
        if (produced == consumed) break;  // finished, and every chunk is consumed
      }
      // Read outside the lock; the producer cannot reuse this slot until `consumed` passes it.
      const Slot& slot = slots[consumed % kBuffers];
      consume(std::string_view(slot.bytes.get(), slot.size));
      std::lock_guard lock(mutex);
      ++consumed;
      changed.notify_all();
    }
  } catch (...) {
    {
      std::lock_guard lock(mutex);
      stop = true;
      changed.notify_all();
    }
    // stop is only checked between chunks, so this waits for a `produce` call already running.
    producer.join();
    throw;
  }
  producer.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace spreadsheet::xlsx
