// The .xlsx reader. Mutations go into one part of the package at a time, which is then written
// back stored with its CRC and sizes right, so they reach the XML parsers rather than stop at
// the zip layer's checks; now and then the raw bytes are mutated, for the zip layer itself.
#include "fuzz/fuzz_reader.h"
#include "fuzz/stored_zip.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::readBytes(spreadsheet::xlsx::readXlsx, data, size);
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  return fuzz::mutateZipPart(data, size, maxSize, seed);
}
