// The delimited text import (CSV, tab-separated; any encoding it recognises).
#include "fuzz/fuzz_reader.h"
#include "platform/spreadsheet/formats/import/export_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::readBytes(spreadsheet::import::readDelimitedText, data, size);
}
