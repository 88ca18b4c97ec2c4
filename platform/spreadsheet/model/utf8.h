#pragma once
// UTF-8 encoding of single code points, for the readers that decode character references.

#include <string>

namespace spreadsheet {

// Appends the UTF-8 form of a code point (invalid ones, and NUL, as U+FFFD).
void appendUtf8(std::string& out, unsigned long code);

}  // namespace spreadsheet
