/*
 * Loads test fixtures as whole byte vectors from the STW_TEST_DATA directory, and throws
 * std::runtime_error when a file can't be opened.
 */
#pragma once
// Reading the fixture files of these tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace xls_reader_test {

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing file " + path.string());
  // Reads to the end of the stream in binary mode, so no newline translation alters the bytes.
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline std::vector<std::uint8_t> fixtureBytes(const std::string& name) {
  return fileBytes(std::string(STW_TEST_DATA) + "/" + name);
}

}  // namespace xls_reader_test
