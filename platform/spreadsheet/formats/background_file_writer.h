#pragma once
// Writes a file on threads of its own while the caller goes on making the rest of it, and
// flushes it to disk as it grows: a flush takes about as long as its bytes take to reach the
// disk, so flushing the first megabytes while the last are still being made leaves little
// to wait for at the end. One thread writes, another flushes, so that writing never waits
// for a flush.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/spreadsheet/formats/file_bytes_sink.h"

namespace spreadsheet {

class BackgroundFileWriter final : public FileBytesSink {
 public:
  // Writes to `fd`, which stays the caller's. Dropped without finish(), it writes what was
  // handed on and does not flush the rest (the file is being given up). Where no thread can
  // be started, each write is made at once on the caller's.
  explicit BackgroundFileWriter(int fd);
  ~BackgroundFileWriter() override;
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
  void settle() override;
  // Once everything is handed on: lets the threads write what is queued and then flush the
  // file to disk, without waiting. The caller may do something else meanwhile (nothing more
  // is written), and finish() then waits.
  void beginFinish();
  // Waits for every write, flushes the file to disk and ends the threads. Returns 0, or the
  // errno of the first write or flush that failed (after which nothing more was written).
  int finish();

 private:
  struct Piece {
    std::uint64_t offset;
    std::span<const std::uint8_t> bytes;
  };
  // Lets the threads finish what is queued, then ends them.
  void stop();
  void writeLoop();
  void flushLoop();
  int writePiece(const Piece& piece);
  void fail(int error);

  // A flush in between is asked for after this many bytes written since the last.
  static constexpr std::size_t kFlushEvery = 1u << 20;

  const int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_:
  std::deque<Piece> queue_;
  std::size_t handedOn_ = 0;  // pieces queued so far
  std::size_t done_ = 0;      // pieces written (or passed over) so far
  bool flushWanted_ = false;
  bool stopping_ = false;
  bool finalFlush_ = false;  // the writing thread flushes the file once the queue is empty
  int error_ = 0;
  bool threaded_ = false;  // set once, in the constructor
  // The writing thread's own:
  std::size_t unflushed_ = 0;
  // Last: they start once the rest is in place.
  std::thread writer_;
  std::thread flusher_;
};

}  // namespace spreadsheet
