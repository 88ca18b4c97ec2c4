// The compound-file and BIFF reader (.xls), from memory and, as a file is read, through a
// small window of the workbook stream with the string table decoded on a helper thread: both
// ways must come to the same workbook or error.
#include <cstdlib>
#include <new>
#include <span>
#include <string>

#include "platform/error.h"
#include "platform/spreadsheet/formats/random_access_input.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "platform/spreadsheet/formats/xls/xls_window_reader.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"

namespace {

// Bytes not offered whole, so that the reader copies each part out as from a file.
class FileLikeInput final : public spreadsheet::RandomAccessInput {
 public:
  explicit FileLikeInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    return spreadsheet::MemoryInput(bytes_).readAt(offset, out);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The workbook as written again, or the error's description.
template <typename Read>
std::string outcome(Read read) {
  try {
    const spreadsheet::WorkbookModel book = read();
    try {
      const std::vector<std::uint8_t> written = spreadsheet::xls::writeXls(book);
      return std::string(written.begin(), written.end());
    } catch (const platform::Error& e) {
      return "not written: " + e.description();
    }
  } catch (const platform::Error& e) {
    return "error: " + e.description();
  } catch (const std::bad_alloc&) {
    return "out of memory";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string inMemory = outcome([&] { return spreadsheet::xls::readXls(bytes, "fuzz"); });
  const FileLikeInput file(bytes);
  // Through a small window, as a large file is read.
  const std::string windowed =
      outcome([&] { return spreadsheet::xls::readXlsThroughWindow(file, "fuzz", 64); });
  if (inMemory != windowed && inMemory != "out of memory" && windowed != "out of memory") {
    std::abort();
  }
  return 0;
}
