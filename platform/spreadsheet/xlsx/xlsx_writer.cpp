#include "platform/spreadsheet/xlsx/xlsx_writer.h"

#include "platform/error.h"

namespace spreadsheet::xlsx {

// Temporary until the .xlsx writer lands.
void writeXlsx(const Workbook&, const std::filesystem::path&) {
  throw platform::Error(platform::error_number::kApplicationDefined, "尚不能保存 .xlsx 文件");
}

}  // namespace spreadsheet::xlsx
