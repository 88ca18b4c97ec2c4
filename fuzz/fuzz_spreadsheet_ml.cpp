// The SpreadsheetML 2003 import.
#include "fuzz/fuzz_reader.h"
#include "platform/spreadsheet/formats/import/export_formats.h"

// Hands the input bytes to the SpreadsheetML 2003 reader; errors are proper answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::readBytes(spreadsheet::import::readSpreadsheetMl2003, data, size);
}
