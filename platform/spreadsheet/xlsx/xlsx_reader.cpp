#include "platform/spreadsheet/xlsx/xlsx_reader.h"

#include "platform/error.h"

namespace spreadsheet::xlsx {

// Temporary until the .xlsx reader lands.
Workbook readXlsx(std::span<const std::uint8_t>, const std::string& displayName) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "尚不能读取 .xlsx 文件: " + displayName);
}

}  // namespace spreadsheet::xlsx
