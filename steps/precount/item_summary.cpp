#include "steps/precount/item_summary.h"

#include "run/workbench.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"

namespace steps {

using workbench::LogLevel;
namespace {

using spreadsheet::CellValue;
using workbench::MessageButtons;
using workbench::MessageIcon;

sheetapp::Worksheet 合并数据表(workbench::Workbench& run, sheetapp::Workbook& merged) {
  try {
    return merged.Sheets("合并数据");
  } catch (const std::exception&) {
    run.写入日志(LogLevel::Info, "使用第一个工作表作为源数据");
    return merged.Sheets(1);
  }
}

void 写入汇总表(sheetapp::Worksheet& sheet, const 货号汇总字典& totals, int& row) {
  for (const auto& [key, record] : totals.entries()) {
    sheet.Cells(row, 1).Value(row - 1);
    auto itemCell = sheet.Cells(row, 2);
    itemCell.NumberFormat("@");
    // The item's own text where it was exported trimmed (shared, not copied).
    const CellValue& exported = record[1];
    itemCell.Value(exported.isText() && exported.asText() == key ? exported : CellValue::text(key));
    for (int c = 3; c <= 9; ++c) sheet.Cells(row, c).Value(record[c - 1]);
    ++row;
  }
}

}  // namespace

int 获取最后行号(const sheetapp::Worksheet& sheet) {
  try {
    const int last = 最后行号(sheet, 1);
    return last > 0 ? last : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

std::optional<货号汇总字典> 创建汇总表并返回字典(workbench::Workbench& run,
                                                 sheetapp::Application& excel,
                                                 sheetapp::Workbook& merged,
                                                 const std::string& targetPath) {
  run.写入日志(LogLevel::Info, "开始创建汇总表并返回字典");
  sheetapp::Worksheet source = 合并数据表(run, merged);
  const int lastRow = 获取最后行号(source);
  run.写入日志(LogLevel::Info, "源数据总行数: " + std::to_string(lastRow));
  if (lastRow < 2) {
    run.写入日志(LogLevel::Error, "没有找到需要合并的数据");
    run.ui().messageBox(MessageIcon::Warning, MessageButtons::Ok, "", "没有找到需要合并的数据！");
    return std::nullopt;
  }

  sheetapp::Workbook* result = nullptr;
  try {
    货号汇总字典 totals;
    run.写入日志(LogLevel::Info, "创建字典对象成功");
    {
      // The block goes once it is summed, before the result is built.
      const auto block = source.Range("A2:I" + std::to_string(lastRow)).Values();
      run.写入日志(LogLevel::Info,
                   "读取数据到数组完成，数组大小: " + std::to_string(block.Rows()) + " 行");
      汇总货号数据(block, totals);
    }
    run.写入日志(LogLevel::Info, "字典汇总完成，唯一货号数量: " + std::to_string(totals.Count()));
    // Every merged row is in the dictionary now: the merged workbook goes before the result
    // is built, so the two are never held at once. Its closing is logged after the save,
    // where the run has always reported it.
    merged.Close(false);

    result = &excel.Workbooks().Add();
    auto sheet = result->Sheets(1);
    sheet.Name("汇总结果");
    run.写入日志(LogLevel::Info, "创建结果工作簿成功");
    sheet.Columns("B:B").NumberFormat("@");
    for (int c = 1; c <= 9; ++c) sheet.Cells(1, c).Value(k货号记录标题[c - 1]);
    run.写入日志(LogLevel::Debug, "写入标题行完成");
    int row = 2;
    写入汇总表(sheet, totals, row);
    run.写入日志(LogLevel::Info, "写入汇总数据完成，总行数: " + std::to_string(row - 1));
    sheet.Columns("A:I").AutoFit();
    run.写入日志(LogLevel::Debug, "自动调整列宽完成");

    // An earlier file is replaced by the save in one step (one another program holds stops
    // the save), so a save that fails keeps it.
    result->SaveAs(targetPath, sheetapp::XlFileFormat::xlExcel8);
    result->Close(true);
    run.写入日志(LogLevel::Info, "结果文件保存成功: " + targetPath);
    run.写入日志(LogLevel::Info, "源工作簿已关闭");
    run.写入日志(LogLevel::Success, "创建汇总表并返回字典完成");
    return totals;
  } catch (const std::exception& failure) {
    const std::string description = 错误描述(failure);
    run.写入日志(LogLevel::Error, "创建汇总表并返回字典失败: " + description);
    run.ui().messageBox(MessageIcon::Error, MessageButtons::Ok, "",
                        "汇总过程中出错：" + description);
    try {
      if (result && result->IsOpen()) result->Close(false);
      if (merged.IsOpen()) merged.Close(false);
    } catch (const std::exception&) {
    }
    return std::nullopt;
  }
}

}  // namespace steps
