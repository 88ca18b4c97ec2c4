#pragma once
// Reading a workbook the two ways the program does: from bytes in memory, and as a file is
// read, through a window of its workbook stream. Both must come to the same outcome.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/random_access_input.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "platform/spreadsheet/formats/xls/xls_window_reader.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"

namespace xls_reader_test {

// Bytes in memory that are not offered whole, as a file's are not: every part is copied
// out where the reader asks for it. Reads past `readableBytes` come back short, as from a
// file that became shorter after it was opened.
class FileLikeInput final : public spreadsheet::RandomAccessInput {
 public:
  explicit FileLikeInput(std::span<const std::uint8_t> bytes, std::size_t readableBytes = SIZE_MAX)
      : bytes_(bytes), readable_(std::min(readableBytes, bytes.size())) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    return spreadsheet::MemoryInput(bytes_.first(readable_)).readAt(offset, out);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t readable_;
};

// What reading comes to: the workbook as our writer writes it (so that two outcomes are equal
// when the workbooks are), or the error's description.
template <typename Read>
std::string readOutcome(Read read) {
  try {
    const spreadsheet::WorkbookModel book = read();
    try {
      const std::vector<std::uint8_t> written = spreadsheet::xls::writeXls(book);
      return "read: " + std::string(written.begin(), written.end());
    } catch (const ::platform::Error& e) {
      return "read, not written: " + e.description();
    }
  } catch (const ::platform::Error& e) {
    return "error: " + e.description();
  }
}

inline std::string inMemoryOutcome(std::span<const std::uint8_t> bytes, const std::string& name) {
  return readOutcome([&] { return spreadsheet::xls::readXls(bytes, name); });
}

inline std::string windowedOutcome(std::span<const std::uint8_t> bytes, const std::string& name,
                                   std::size_t windowBytes) {
  const FileLikeInput file(bytes);
  return readOutcome(
      [&] { return spreadsheet::xls::readXlsThroughWindow(file, name, windowBytes); });
}

// The start of an outcome, for a failure message that does not print a whole file.
inline std::string shortened(const std::string& outcome) {
  return outcome.size() > 120 ? outcome.substr(0, 120) + "…" : outcome;
}

}  // namespace xls_reader_test
