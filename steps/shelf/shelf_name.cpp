/*
 * Turns an export's file name into a shelf label by removing the count-sheet word, the extension
 * and the full-width brackets, then adding 货架.
 */
#include "steps/shelf/shelf_name.h"

#include "platform/spreadsheet/semantics/value_text.h"

namespace steps {
namespace {

void removeAll(std::string& text, std::string_view part) {
  // Each new search starts at the erase point, so the text before it is not scanned again.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

}  // namespace

std::string 提取货架名称(std::string_view fileName) {
  std::string name(fileName);
  if (name.find("存货盘点单") != std::string::npos) {
    removeAll(name, "存货盘点单");
    removeAll(name, ".xls");
    removeAll(name, "（");
    removeAll(name, "）");
    name = sheetapp::trimSpaces(name);
  } else {
    removeAll(name, ".xls");
  }
  return name.empty() ? "未知货架" : name + "货架";
}

}  // namespace steps
