#pragma once
// The stocktake folder's names and paths. Every path is the root (主文件夹路径, no trailing
// backslash) followed by a relative path that starts with a backslash.

#include <array>
#include <string>
#include <string_view>

#include "platform/shell/clock.h"

namespace workspace {

// store + " " + yyyy-MM-dd + " 盘点"
std::string 盘点文件夹名(std::string_view storeName, const platform::LocalDateTime& date);
// "D:\" + folder name
std::string 主文件夹路径(std::string_view folderName);

// The six sub-folders in the order step 1 creates them.
inline constexpr std::array<std::string_view, 6> kSubFolders = {
    "系统导出", "系统导出\\预盘单",         "系统导出\\存货盘点单",
    "处理结果", "处理结果\\预盘单仓库总和", "处理结果\\存货盘点单总和",
};

// Relative paths inside the tree (each starts with "\").
namespace rel {
inline constexpr std::string_view kExports = "\\系统导出\\";
inline constexpr std::string_view kPreCountExports = "\\系统导出\\预盘单\\";
inline constexpr std::string_view kCountSheetExports = "\\系统导出\\存货盘点单\\";
inline constexpr std::string_view kCountVarianceReport = "\\系统导出\\盘点报表-盘点差异.xls";
inline constexpr std::string_view kRecountVarianceReport = "\\系统导出\\盘点报表-复盘差异.xls";
inline constexpr std::string_view kVarianceHandling = "\\系统导出\\差异处理单.xls";
inline constexpr std::string_view kPreviousVarianceHandling = "\\系统导出\\上次差异处理单.xls";
inline constexpr std::string_view kResults = "\\处理结果\\";
inline constexpr std::string_view kPreCountTotalFolder = "\\处理结果\\预盘单仓库总和\\";
inline constexpr std::string_view kPreCountTotal = "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls";
inline constexpr std::string_view kShelfTable = "\\处理结果\\电子货架表.xlsx";
inline constexpr std::string_view kReviewSheet = "\\处理结果\\1、店铺初盘-复查打印表.xls";
inline constexpr std::string_view kRecountItemList = "\\处理结果\\2、复盘单导入做单货号.txt";
inline constexpr std::string_view kRecountExceptionSheet =
    "\\处理结果\\3、店铺复盘后与初盘有差异-异常打印表.xls";
inline constexpr std::string_view kSelfCheckSheet = "\\处理结果\\4、盘点结束店铺自查提供打印表.xls";
inline constexpr std::string_view kRunLog = "\\处理结果\\软件运行日志.txt";
}  // namespace rel

// root + relative path, e.g. 路径(root, rel::kShelfTable).
inline std::string 路径(std::string_view root, std::string_view relative) {
  return std::string(root) + std::string(relative);
}

// Paths outside the tree.
inline constexpr std::string_view kWriteProbe = "D:\\test_permission.tmp";
inline constexpr std::string_view kRunLogFileName = "软件运行日志.txt";

}  // namespace workspace
