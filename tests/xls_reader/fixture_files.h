#pragma once
// Reading the fixture files of these tests.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace xls_reader_test {

inline std::vector<std::uint8_t> fixtureBytes(const std::string& name) {
  std::ifstream in(std::string(STW_TEST_DATA) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace xls_reader_test
