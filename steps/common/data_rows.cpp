/*
 * Readies an export's data rows for reordering: unhides the hidden rows, then undoes merged areas,
 * then finds the widest column holding a value. Each of the first two writes a WARN entry only
 * when it changed something.
 */
#include "steps/common/data_rows.h"

#include <vector>

#include "run/workbench.h"

namespace steps {

using workbench::LogLevel;
namespace {

// At most this many row numbers are named in a log entry.
constexpr std::size_t kNamedRows = 10;

// "第 3、7 行", or "第 3、7、… 行等 25 行" for many.
std::string 行号列表(const std::vector<int>& rows) {
  std::string text = "第 ";
  for (std::size_t i = 0; i < rows.size() && i < kNamedRows; ++i) {
    text += (i > 0 ? "、" : "") + std::to_string(rows[i]);
  }
  // Example with 12 rows: the first ten numbers are joined and the count follows, giving "第
  // 1、2、…、10、… 行等 12 行".
  if (rows.size() > kNamedRows) return text + "、… 行等 " + std::to_string(rows.size()) + " 行";
  return text + " 行";
}

void 显示隐藏行(workbench::Workbench& run, const sheetapp::Worksheet& sheet, int firstRow,
                int lastRow, const std::string& path) {
  // Each hidden row is shown on its own, and its number is kept for the single log entry.
  std::vector<int> hidden;
  for (int r = firstRow; r <= lastRow; ++r) {
    auto row = sheet.Rows(r);
    if (!row.Hidden()) continue;
    row.Hidden(false);
    hidden.push_back(r);
  }
  if (hidden.empty()) return;
  run.写入日志(LogLevel::Warn, "已显示导出表中隐藏的数据行，以免排序后隐藏其他货品: " +
                                   行号列表(hidden) + "（文件：" + path + "）");
}

void 取消合并(workbench::Workbench& run, const sheetapp::Worksheet& sheet, int firstRow,
              int lastRow, const std::string& path) {
  // One range spans all the data rows, so a single check and a single UnMerge cover them.
  auto rows = sheet.Rows(std::to_string(firstRow) + ":" + std::to_string(lastRow));
  if (!rows.MergeCells()) return;
  rows.UnMerge();
  run.写入日志(LogLevel::Warn, "已取消导出表数据行（第 " + std::to_string(firstRow) + " 至 " +
                                   std::to_string(lastRow) +
                                   " 行）中的合并单元格，以免排序后覆盖其他货品（文件：" + path +
                                   "）");
}

int 最后有值列(const sheetapp::Worksheet& sheet, int firstRow, int lastRow, int columns) {
  const auto used = sheet.UsedRange();
  // Scans leftward from the used range's last column and stops just past `columns`; the first
  // column with any non-empty value wins. Example: used range A1:M40 with columns 8 checks M down
  // to I, and returns 11 when K holds a value and L and M are empty.
  for (int c = used.Column() + static_cast<int>(used.Columns().Count()) - 1; c > columns; --c) {
    const auto values = sheet.Range(sheet.Cells(firstRow, c), sheet.Cells(lastRow, c)).Values();
    for (int r = 1; r <= values.Rows(); ++r) {
      if (!values(r, 1).isEmpty()) return c;
    }
  }
  return columns;
}

}  // namespace

int 准备重排数据行(workbench::Workbench& run, const sheetapp::Worksheet& sheet, int firstRow,
                   int lastRow, int columns, const std::string& path) {
  // An empty span changes nothing and keeps the step's own width.
  if (lastRow < firstRow) return columns;
  显示隐藏行(run, sheet, firstRow, lastRow, path);
  取消合并(run, sheet, firstRow, lastRow, path);
  return 最后有值列(sheet, firstRow, lastRow, columns);
}

}  // namespace steps
