#pragma once
// The two lookups that the review steps make for each report row: the item's shelf position
// on the electronic shelf table and its pre-count total on the warehouse summary. Both go
// through the application's exact-match VLookup, so item numbers match literally ("*" and
// "?" are plain characters), letter case ignored, and each table is indexed once.
//
//   const int shelfLast = 最后行号(shelfSheet, "C");
//   复制货架号到临时列(shelfSheet, shelfLast);
//   const auto shelves = 货架查找范围(shelfSheet, shelfLast);
//   auto found = 查找货架位置(excel, shelves, 货号文本(sheet.Cells(r, "D").Value()));
//   cell.Value(found ? *found : CellValue::text(k未找到));
//   删除临时列(shelfSheet, shelfLast);

#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/api/sheet_application.h"

namespace steps {

// What a row's shelf position reads when its item number is not on the shelf table.
inline constexpr const char* k未找到 = "未找到";

// An item number as the lookups take it: the cell's text, leading and trailing spaces
// trimmed. Numbers give their plain decimal text.
std::string 货号文本(const spreadsheet::CellValue& value);

// The shelf table keeps item numbers in column C and shelf positions in column B. A lookup
// returns a column to the right of its key, so the shelf positions of rows 3 to
// `shelfLastRow` are copied to column J (header "临时货架号" in J1). Nothing is copied for a
// table without data rows (`shelfLastRow` 2 or less); the result says whether it was.
bool 复制货架号到临时列(sheetapp::Worksheet& shelfSheet, int shelfLastRow);
// The block the shelf lookup searches: "C3:J" + shelfLastRow, or "C3:J3" below row 3.
sheetapp::Range 货架查找范围(const sheetapp::Worksheet& shelfSheet, int shelfLastRow);
// Deletes the temporary column J again when 复制货架号到临时列 made it.
void 删除临时列(sheetapp::Worksheet& shelfSheet, int shelfLastRow);

// The shelf position of a trimmed item number in the block of 货架查找范围: the number as
// it stands, then without any space, then, when that is only digits, without its leading
// zeros (the shelf table keeps digit-only item numbers as integer text). nullopt when all
// miss or the key is empty.
std::optional<spreadsheet::CellValue> 查找货架位置(sheetapp::Application& excel,
                                                   const sheetapp::Range& shelfBlock,
                                                   std::string_view key);

// The integer form of a digit-only item number, the form in which an export's text
// "000123" and its number 123 meet (the shelf table keeps it so): "000123" and "123" give
// "123", "000" gives "0"; nullopt for a key that is not digits only.
std::optional<std::string> 整数货号键(std::string_view key);

// The pre-count total of a trimmed item number: column F of the summary block "B2:F…"
// (item numbers in B). One exact try; nullopt on a miss or for an empty key.
std::optional<spreadsheet::CellValue> 查找预盘数量(sheetapp::Application& excel,
                                                   const sheetapp::Range& summaryBlock,
                                                   std::string_view key);

}  // namespace steps
