/*
 * Copies the data rows of several pre-count exports into the sheet "合并数据" of a new workbook, then
 * passes that workbook to the item summary. 合并预盘单 opens each listed export in turn and takes the
 * header formats from the first one it opens. It then appends every non-blank row from row 2
 * onward at a running target row. On success the merged workbook is not closed here but handed to
 * 创建汇总表并返回字典; every failure is logged, shown to the user and answered with a null workbook.
 */
#include "steps/precount/precount_merge.h"

#include "platform/spreadsheet/semantics/value_text.h"
#include "run/workbench.h"
#include "steps/common/step_checks.h"
#include "steps/precount/item_summary.h"

namespace steps {

using workbench::LogLevel;
namespace {

using spreadsheet::CellValue;
using workbench::MessageButtons;
using workbench::MessageIcon;

// Merged rows up to this one take their source row's formats.
constexpr int kLastFormattedRow = 100;

std::string rowRange(int row) {
  return "A" + std::to_string(row) + ":I" + std::to_string(row);
}

// Used only on failure paths: a Close that throws is swallowed so it cannot replace the failure
// being reported, and a null or already closed workbook is left alone.
void closeQuietly(sheetapp::Workbook* book) {
  try {
    if (book && book->IsOpen()) book->Close(false);
  } catch (const std::exception&) {
  }
}

}  // namespace

void 复制标题格式(workbench::Workbench& run, sheetapp::Application& excel,
                  const sheetapp::Worksheet& source, sheetapp::Worksheet& merged) {
  run.写入日志(LogLevel::Debug, "开始复制标题格式");
  // The header texts are always the fixed names of k货号记录标题, whatever the export's own row 1 says;
  // only its formats are taken over.
  for (int c = 1; c <= 9; ++c) merged.Cells(1, c).Value(k货号记录标题[c - 1]);
  source.Range("A1:I1").Copy();
  merged.Range("A1:I1").PasteSpecial(sheetapp::XlPasteType::xlPasteFormats);
  excel.CutCopyMode(false);
  merged.Columns("B:B").NumberFormat("@");
  run.写入日志(LogLevel::Debug, "标题格式复制完成");
}

bool 是否空白行(const sheetapp::Worksheet& sheet, int row) {
  for (int c = 1; c <= 9; ++c) {
    if (!sheetapp::trimSpaces(sheetapp::textOf(sheet.Cells(row, c).Value())).empty()) {
      return false;
    }
  }
  return true;
}

void 复制数据行(sheetapp::Application& excel, const sheetapp::Worksheet& source, int sourceRow,
                sheetapp::Worksheet& merged, int targetRow) {
  // Values unchanged in type (a text that looks like a number stays a text), and the row's
  // formats for the first rows.
  source.Range(rowRange(sourceRow)).Copy();
  auto target = merged.Range(rowRange(targetRow));
  target.PasteSpecial(sheetapp::XlPasteType::xlPasteValues);
  // Values go first, then formats only up to kLastFormattedRow, e.g. target row 100 gets formats
  // and row 101 only values.
  if (targetRow <= kLastFormattedRow) target.PasteSpecial(sheetapp::XlPasteType::xlPasteFormats);
  excel.CutCopyMode(false);
  // Item numbers stay text, so leading zeros survive; one exported trimmed keeps its text
  // (shared, not copied).
  auto item = merged.Cells(targetRow, 2);
  item.NumberFormat("@");
  const CellValue exported = source.Cells(sourceRow, 2).Value();
  const std::string trimmed = sheetapp::trimSpaces(sheetapp::textOf(exported));
  // Example: an exported text "00123" is kept as it is, while a text " 00123 " is written as the
  // text "00123".
  item.Value(exported.isText() && exported.asText() == trimmed ? exported
                                                               : CellValue::text(trimmed));
}

sheetapp::Workbook* 合并预盘单(workbench::Workbench& run, sheetapp::Application& excel,
                               const std::string& sourceFolder,
                               const std::vector<std::string>& fileNames) {
  sheetapp::Workbook* merged = nullptr;
  sheetapp::Workbook* source = nullptr;
  std::string currentName;
  try {
    merged = &excel.Workbooks().Add();
    auto mergedSheet = merged->Sheets(1);
    mergedSheet.Name("合并数据");
    // The merged sheet's next free row: it becomes 2 once a header exists and grows by one per
    // copied row, e.g. exports with 5 and 3 non-blank rows leave it at 10.
    int nextRow = 1;
    run.写入日志(LogLevel::Info, "创建合并工作簿成功");
    mergedSheet.Columns("B:B").NumberFormat("@");

    int opened = 0;
    for (const auto& name : fileNames) {
      currentName = name;
      run.写入日志(LogLevel::Info, "正在处理文件: " + name);
      const std::string path = sourceFolder + name;
      if (!run.files().FileExists(path)) {
        run.写入日志(LogLevel::Warn, "文件不存在，跳过: " + path);
        run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "", "文件不存在：" + path);
        continue;
      }
      source = &excel.Workbooks().Open(path, false, true);
      auto sheet = source->Sheets(1);
      // The header comes from the first export that actually opened, which need not be the first
      // listed name.
      if (opened == 0) {
        复制标题格式(run, excel, sheet, mergedSheet);
        nextRow = 2;
        run.写入日志(LogLevel::Info, "复制第一个文件的标题格式");
      }
      const int lastRow = 获取最后行号(sheet);
      run.写入日志(LogLevel::Debug, "文件 " + name + " 的数据行数: " + std::to_string(lastRow));
      ++opened;
      // A lastRow of 1 means the sheet holds at most its header, so nothing is copied from it.
      if (lastRow > 1) {
        for (int row = 2; row <= lastRow; ++row) {
          if (是否空白行(sheet, row)) continue;
          复制数据行(excel, sheet, row, mergedSheet, nextRow);
          ++nextRow;
        }
        run.写入日志(LogLevel::Info,
                     "文件 " + name + " 复制了 " + std::to_string(lastRow - 1) + " 行数据");
      }
      source->Close(false);
      // Cleared so the catch below does not close a workbook that is already closed.
      source = nullptr;
    }

    // Reached only when every listed file was missing.
    if (opened == 0) {
      run.写入日志(LogLevel::Error, "没有找到可处理的文件");
      run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "", "没有找到可处理的文件！");
      closeQuietly(merged);
      return nullptr;
    }
    // A nextRow still at 2 means a header was written but no data row was copied.
    if (nextRow <= 2) {
      run.写入日志(LogLevel::Error, "没有找到有效数据");
      run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "", "没有找到有效数据！");
      closeQuietly(merged);
      return nullptr;
    }
    run.写入日志(LogLevel::Info, "成功合并 " + std::to_string(opened) +
                                     " 个文件，总数据行数: " + std::to_string(nextRow - 1));
    return merged;
  } catch (const std::exception& failure) {
    // currentName is the file being processed when the failure came, or empty if it came before
    // the first file.
    const std::string description = 错误描述(failure);
    run.写入日志(LogLevel::Error,
                 "处理合并并返回汇总失败: " + description + "，文件名: " + currentName);
    run.ui().messageBox(MessageIcon::Error, MessageButtons::Ok, "",
                        多行文本({"处理过程中出错：" + description, "文件名: " + currentName}));
    closeQuietly(source);
    closeQuietly(merged);
    return nullptr;
  }
}

std::optional<货号汇总字典> 处理合并并返回汇总(workbench::Workbench& run,
                                               sheetapp::Application& excel,
                                               const std::string& sourceFolder,
                                               const std::string& targetPath,
                                               const std::vector<std::string>& fileNames) {
  run.写入日志(LogLevel::Info, "开始处理合并并返回汇总");
  sheetapp::Workbook* merged = 合并预盘单(run, excel, sourceFolder, fileNames);
  // The merge has already told the user why, so nothing more is reported here.
  if (!merged) return std::nullopt;
  run.写入日志(LogLevel::Info, "开始创建汇总表");
  auto totals = 创建汇总表并返回字典(run, excel, *merged, targetPath);
  // Only a finished summary is reported as done.
  if (totals) run.写入日志(LogLevel::Success, "处理合并并返回汇总完成");
  return totals;
}

}  // namespace steps
