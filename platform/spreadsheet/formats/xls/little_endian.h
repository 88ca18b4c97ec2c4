#pragma once
// Little-endian fields read from bytes, as the compound file and the BIFF records store them.

#include <cstdint>
#include <cstring>

namespace spreadsheet::xls {

inline std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t le64(const std::uint8_t* p) {
  return le32(p) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}
inline double leF64(const std::uint8_t* p) {
  double value;
  const std::uint64_t bits = le64(p);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace spreadsheet::xls
