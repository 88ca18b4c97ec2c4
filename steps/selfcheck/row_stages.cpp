#include "steps/selfcheck/row_stages.h"

#include <string>
#include <vector>

#include "steps/common/item_table.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/selfcheck/sheet_blocks.h"
#include "steps/selfcheck/variance_order.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using spreadsheet::CellValue;
using workbench::MessageButtons;
using workbench::MessageIcon;
namespace col = selfcheck_column;

// Rows 2 to n of columns A to K.
sheetapp::Range 数据行(const sheetapp::Worksheet& sheet, int n) {
  return sheet.Range(sheet.Cells(2, 1), sheet.Cells(n, col::kLast));
}

// Rows 2 to n of every column that moves with its row.
sheetapp::Range 整行数据(const 自查运行& self, int n) {
  return self.sheet.Range(self.sheet.Cells(2, 1), self.sheet.Cells(n, self.rowWidth));
}

// The first sheet's rows 2 to the last row by keyColumn, as item number text (keyColumn) to
// the value of valueColumn. Blank item numbers are left out. A failure names the file at
// `path`.
货号对照表 读取对照表(const sheetapp::Worksheet& source, int keyColumn, int valueColumn,
                      const std::string& path) try {
  货号对照表 table;
  const int last = 最后行号(source, keyColumn);
  if (last < 2) return table;
  const int first = std::min(keyColumn, valueColumn);
  const auto block =
      source.Range(source.Cells(2, first), source.Cells(last, std::max(keyColumn, valueColumn)))
          .Values();
  for (int r = 1; r <= block.Rows(); ++r) {
    std::string key = 修剪文本(block(r, keyColumn - first + 1));
    if (!key.empty()) table.set(key, block(r, valueColumn - first + 1));
  }
  return table;
} catch (const std::exception& failure) {
  throw 注明文件(failure, path);
}

}  // namespace

void 填入上次盈亏数量(自查运行& self) {
  auto& run = self.run;
  const double start = run.clock().Timer();
  const std::string path =
      workspace::路径(run.主文件夹路径, workspace::rel::kPreviousVarianceHandling);
  if (!run.files().FileExists(path)) {
    run.写入日志(LogLevel::Warn, "上次差异处理单.xls文件不存在，跳过第4步");
    return;
  }
  run.写入日志(LogLevel::Info, "开始处理上次差异处理单");
  auto& previous = self.excel.Workbooks().Open(path);
  const 货号对照表 table = 读取对照表(previous.Sheets(1), 3, 7, path);  // item number C, variance G

  int matches = 0;
  const int n = 最后行号(self.sheet, col::k货号);
  if (n >= 2) {
    auto range = 数据行(self.sheet, n);
    auto rows = range.Values();
    for (int r = 1; r <= rows.Rows(); ++r) {
      const std::string key = 修剪文本(rows(r, col::k货号));
      // The same item may be the text "000162" in one export and the number 162 in the
      // other: the table finds it either way.
      const CellValue* found = key.empty() ? nullptr : table.find(key);
      if (found) {
        rows(r, col::k上次盈亏数量) = *found;
        ++matches;
      } else {
        rows(r, col::k上次盈亏数量) = CellValue::number(0);
      }
    }
    原样写入(range, std::move(rows));
  }
  previous.Close(false);
  run.写入日志(LogLevel::Info, "上次差异处理单处理完成，匹配记录: " + std::to_string(matches) +
                                   " 条，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
}

void 按H列排序(自查运行& self, int n) {
  if (n < 2) return;
  try {
    auto range = 整行数据(self, n);
    auto rows = range.Values();
    快速排序(rows, col::k盈亏数量, 1, rows.Rows());
    原样写入(range, std::move(rows));
    self.run.写入日志(LogLevel::Debug, "H列排序完成");
  } catch (const std::exception& failure) {
    const std::string description = 错误描述(failure);
    self.run.写入日志(LogLevel::Error, "排序时发生错误: " + description);
    self.run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "",
                             "排序时发生错误：" + description);
  }
}

void 删除零值行(自查运行& self, int& n) {
  if (n < 2) return;
  try {
    auto range = 整行数据(self, n);
    const auto rows = range.Values();
    std::vector<int> kept;
    for (int r = 1; r <= rows.Rows(); ++r) {
      if (!(是否零值(rows(r, col::k盈亏数量)) && 是否零值(rows(r, col::k上次盈亏数量)))) {
        kept.push_back(r);
      }
    }
    int last = n;
    const int k = static_cast<int>(kept.size());
    if (k < rows.Rows()) {
      sheetapp::ValueTable output(k, rows.Columns());
      for (int i = 1; i <= k; ++i) {
        for (int c = 1; c <= rows.Columns(); ++c) output(i, c) = rows(kept[i - 1], c);
      }
      range.ClearContents();
      if (k > 0) 原样写入(self.sheet.Range("A2").Resize(k, rows.Columns()), std::move(output));
      last = k + 1;
    }
    self.run.写入日志(LogLevel::Debug, "删除零值行完成，删除后行数: " + std::to_string(last));
    n = last;
  } catch (const std::exception& failure) {
    const std::string description = 错误描述(failure);
    self.run.写入日志(LogLevel::Error, "删除0值行时发生错误: " + description);
    self.run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "",
                             "删除0值行时发生错误：" + description);
  }
}

void 填入货架号(自查运行& self, int n) {
  auto& run = self.run;
  const std::string path = workspace::路径(run.主文件夹路径, workspace::rel::kShelfTable);
  if (!run.files().FileExists(path)) {
    run.写入日志(LogLevel::Warn, "电子货架表.xlsx文件不存在，跳过第7步");
    return;
  }
  const double start = run.clock().Timer();
  auto& shelves = self.excel.Workbooks().Open(path);
  run.写入日志(LogLevel::Info, "打开电子货架表成功");
  // Row 2 is the shelf table's header; its pair enters the table like any other.
  const 货号对照表 table = 读取对照表(shelves.Sheets(1), 3, 2, path);  // item number C, shelf B

  if (n >= 2) {
    auto range = 数据行(self.sheet, n);
    auto rows = range.Values();
    for (int r = 1; r <= rows.Rows(); ++r) {
      const std::string key = 修剪文本(rows(r, col::k货号));
      CellValue& shelf = rows(r, col::k货架号);
      if (key.empty()) {
        shelf = CellValue::text("货号为空");
      } else if (const CellValue* found = table.find(key)) {
        // The shelf table keeps a digit-only item number without its leading zeros.
        shelf = *found;
      } else {
        shelf = CellValue::text("未找到");
      }
    }
    原样写入(range, std::move(rows));
  }
  shelves.Close(false);
  run.写入日志(LogLevel::Info,
               "货架号匹配完成，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
}

}  // namespace steps
