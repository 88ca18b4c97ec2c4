#include "platform/spreadsheet/formats/background_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace spreadsheet {

BackgroundFileWriter::BackgroundFileWriter(int fd) : fd_(fd) {
  try {
    writer_ = std::thread([this] { writeLoop(); });
    flusher_ = std::thread([this] { flushLoop(); });
    threaded_ = true;
  } catch (const std::system_error&) {
    stop();  // no thread to be had: what is handed on is written at once instead
  }
}

BackgroundFileWriter::~BackgroundFileWriter() {
  stop();
}

void BackgroundFileWriter::write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (!threaded_) {
    if (error_ == 0) error_ = writePiece({offset, bytes});
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back({offset, bytes});
    ++handedOn_;
  }
  changed_.notify_all();
}

void BackgroundFileWriter::settle() {
  if (!threaded_) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return done_ == handedOn_; });
}

void BackgroundFileWriter::beginFinish() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    finalFlush_ = true;
  }
  changed_.notify_all();
}

int BackgroundFileWriter::finish() {
  beginFinish();
  if (!threaded_) {
    if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
    return error_;
  }
  stop();
  const std::lock_guard lock(mutex_);
  return error_;
}

void BackgroundFileWriter::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (flusher_.joinable()) flusher_.join();
}

void BackgroundFileWriter::fail(int error) {
  const std::lock_guard lock(mutex_);
  if (error_ == 0) error_ = error;
}

void BackgroundFileWriter::writeLoop() {
  for (;;) {
    Piece piece;
    bool failed;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
      if (queue_.empty()) {
        // Everything is written; what is left is the last flush. It does not wait for a flush
        // the other thread has under way: both wait for the same disk, so they overlap.
        if (!finalFlush_ || error_ != 0) return;
        lock.unlock();
        if (::fsync(fd_) != 0) fail(errno);
        return;
      }
      piece = queue_.front();
      queue_.pop_front();
      failed = error_ != 0;
    }
    // After a failure the rest is passed over: the file is given up.
    const int error = failed ? 0 : writePiece(piece);
    {
      const std::lock_guard lock(mutex_);
      if (error != 0 && error_ == 0) error_ = error;
      ++done_;
      if (unflushed_ >= kFlushEvery) {
        unflushed_ = 0;
        flushWanted_ = true;
      }
    }
    changed_.notify_all();
  }
}

void BackgroundFileWriter::flushLoop() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return flushWanted_ || stopping_; });
      // At the end the caller flushes once more; one here would only come first.
      if (stopping_) return;
      flushWanted_ = false;
    }
    if (::fdatasync(fd_) != 0) fail(errno);
  }
}

int BackgroundFileWriter::writePiece(const Piece& piece) {
  std::size_t written = 0;
  while (written < piece.bytes.size()) {
    const ssize_t n = ::pwrite(fd_, piece.bytes.data() + written, piece.bytes.size() - written,
                               static_cast<off_t>(piece.offset + written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    written += static_cast<std::size_t>(n);
  }
  // The disk may take the bytes now; the flush then only waits for them.
  ::sync_file_range(fd_, static_cast<off_t>(piece.offset), static_cast<off_t>(written),
                    SYNC_FILE_RANGE_WRITE);
  unflushed_ += written;
  return 0;
}

}  // namespace spreadsheet
