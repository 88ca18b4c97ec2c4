#pragma once
// What every fuzz target does with its input: hand it to one reader as a file's bytes. A clear
// error (platform::Error, or running out of memory, which the program reports as such) is the
// reader's proper answer to damaged content; anything else ends the run as a finding.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "platform/error.h"

namespace fuzz {

template <typename Reader>
int readBytes(Reader read, const std::uint8_t* data, std::size_t size) {
  try {
    read(std::span<const std::uint8_t>(data, size), "fuzz");
  } catch (const platform::Error&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

}  // namespace fuzz
