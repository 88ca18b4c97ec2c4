#pragma once
// The compound file's own numbers, shared by its reader and its writer: the signature, the
// header and directory entry sizes, the special sector numbers and the directory entry types.

#include <cstddef>
#include <cstdint>

namespace spreadsheet::xls::cfb {

inline constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr std::size_t kHeaderSize = 512;
inline constexpr std::size_t kDirectoryEntrySize = 128;

inline constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

enum class EntryType : std::uint8_t { Stream = 2, Root = 5 };

}  // namespace spreadsheet::xls::cfb
