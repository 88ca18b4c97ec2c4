// The HTML table import.
#include "fuzz/fuzz_reader.h"
#include "platform/spreadsheet/formats/import/export_formats.h"

// Hands the input bytes to the HTML table reader; its errors count as proper answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::readBytes(spreadsheet::import::readHtmlTable, data, size);
}
