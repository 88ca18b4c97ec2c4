// The compound-file and BIFF reader (.xls).
#include "fuzz/fuzz_reader.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::readBytes(spreadsheet::xls::readXls, data, size);
}
