#include "platform/spreadsheet/xls/xls_reader.h"

#include "platform/error.h"

namespace spreadsheet::xls {

// Temporary until the BIFF reader lands.
Workbook readXls(std::span<const std::uint8_t>, const std::string& displayName) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "尚不能读取 .xls 文件: " + displayName);
}

}  // namespace spreadsheet::xls
