#pragma once
// Why an .xls file could not be read. The readers throw ReadFailure from deep inside the
// parse; readXls turns it into the program's error text, which names the file.

#include <string>

namespace spreadsheet::xls::reading {

enum class ReadFault {
  NotExcel,     // not a compound file, or one without a workbook stream
  Damaged,      // structure broken: chains, lengths, counts, offsets
  Encrypted,    // password-protected workbook
  Unsupported,  // a genuine but unsupported variant (BIFF2-4 streams)
};

struct ReadFailure {
  ReadFault fault;
  std::string detail;  // Chinese, shown in brackets after the cause
};

[[noreturn]] inline void failRead(ReadFault fault, std::string detail) {
  throw ReadFailure{fault, std::move(detail)};
}

[[noreturn]] inline void failDamaged(std::string detail) {
  failRead(ReadFault::Damaged, std::move(detail));
}

}  // namespace spreadsheet::xls::reading
