/*
 * Builds a stocktake folder's name from a store name and a yyyy-MM-dd date, and that folder's root
 * path directly under drive D.
 */
#include "workspace/stocktake_paths.h"

namespace workspace {

std::string 盘点文件夹名(std::string_view storeName, const platform::LocalDateTime& date) {
  return std::string(storeName) + " " + platform::formatDateTime(date, "yyyy-MM-dd") + " 盘点";
}

std::string 主文件夹路径(std::string_view folderName) {
  return "D:\\" + std::string(folderName);
}

}  // namespace workspace
