/*
 * Refills the window for StreamWindow::bytes when a range is not held. The buffer is made to start
 * at keepFrom, bytes it already has from there on are kept, and the rest is read from the stream.
 */
#include "platform/spreadsheet/formats/xls/biff_stream_window.h"

#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"

namespace spreadsheet::xls::reading {

StreamWindow::StreamWindow(const RandomAccessInput& stream, std::size_t windowBytes)
    : stream_(stream), size_(stream.size()), windowBytes_(windowBytes) {
  const std::span<const std::uint8_t> whole = stream.inMemory();
  if (!whole.empty()) {
    whole_ = whole.data();
    return;
  }
  // Without an in-memory stream, the buffer is allocated on the first move. Its size is
  // windowBytes raised to 1 and capped at the stream's size.
  capacity_ = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::max<std::size_t>(windowBytes, 1), size_));
}

const std::uint8_t* StreamWindow::move(std::uint64_t offset, std::size_t length,
                                       std::uint64_t keepFrom) {
  // This is counted from keepFrom, because everything from there on must stay valid. keepFrom 100,
  // offset 150 and length 20 need 70 bytes.
  const std::size_t needed = static_cast<std::size_t>(offset + length - keepFrom);
  std::size_t kept = 0;  // bytes from keepFrom on that the window holds already
  if (keepFrom >= start_ && keepFrom < start_ + filled_) {
    kept = static_cast<std::size_t>(start_ + filled_ - keepFrom);
  }
  if (needed > capacity_ || !buffer_) {
    // A record with a long run of CONTINUE records may need more than the usual window.
    const std::size_t capacity = std::max(capacity_, needed);
    std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[capacity]);
    if (kept > 0) std::memcpy(larger.get(), buffer_.get() + (keepFrom - start_), kept);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  } else if (kept > 0) {
    // memmove is used because the kept bytes may overlap their new place at the front.
    std::memmove(buffer_.get(), buffer_.get() + (keepFrom - start_), kept);
  }
  start_ = keepFrom;
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(capacity_, size_ - keepFrom));
  filled_ = kept + stream_.readAt(keepFrom + kept, {buffer_.get() + kept, wanted - kept});
  if (filled_ < needed) failDamaged("文件在读取时变短");
  return buffer_.get() + (offset - start_);
}

}  // namespace spreadsheet::xls::reading
