#pragma once
// Writes an OLE2 compound file (version 3, 512-byte sectors) that holds one stream.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"

namespace spreadsheet::xls {

// Streams shorter than this would belong in the mini stream; the writer pads them to this
// size instead, so every stream lives in regular sectors.
inline constexpr std::size_t kCfbMiniStreamCutoff = 4096;

// The file is built in place: the caller writes the stream's bytes after the first
// kCfbHeaderSize bytes of `file`, which it leaves for the header.
inline constexpr std::size_t kCfbHeaderSize = 512;

// Turns `file` (header space, then the stream) into a compound file holding that one
// stream, named `streamName` (1 to 31 characters): pads the stream, appends the directory and
// the allocation tables and patches the header in. Large streams get as many allocation-table
// sectors as they need, listed through extra DIFAT sectors.
void finishSingleStreamCompoundFile(Biff8Buffer& file, std::u16string_view streamName);

// The room to reserve for a file whose stream takes `streamSize` bytes.
std::size_t compoundFileSize(std::size_t streamSize);

}  // namespace spreadsheet::xls
