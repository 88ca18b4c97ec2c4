#pragma once
// What a workbook holds that an .xlsx file cannot; what() says why, for the user.

#include <stdexcept>

namespace spreadsheet::xlsx {

class XlsxWriteRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace spreadsheet::xlsx
