/*
 * Passes each write straight to the file at its offset and keeps the first error, after which
 * writes stop; finish flushes only if nothing failed.
 */
#include "platform/spreadsheet/formats/file_handle_sink.h"

namespace spreadsheet {

void FileHandleSink::write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!error_) file_.writeAt(offset, bytes, error_);
}

std::error_code FileHandleSink::finish() {
  if (!error_) error_ = file_.flush();
  return error_;
}

}  // namespace spreadsheet
