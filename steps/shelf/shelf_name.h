#pragma once
// The shelf a count sheet belongs to, read from its file name.

#include <string>
#include <string_view>

namespace steps {

// "存货盘点单（A01）.xls" -> "A01货架"; "A01.xls" -> "A01货架"; "A01.XLS" -> "A01.XLS货架"
// (".xls" is removed with exact letter case); nothing left -> "未知货架".
std::string 提取货架名称(std::string_view fileName);

}  // namespace steps
