#include "platform/spreadsheet/xls/xls_writer.h"

#include "platform/error.h"

namespace spreadsheet::xls {

// Temporary until the BIFF8 writer lands.
std::vector<std::uint8_t> writeXls(const Workbook&) {
  throw platform::Error(platform::error_number::kApplicationDefined, "尚不能保存 .xls 文件");
}

}  // namespace spreadsheet::xls
