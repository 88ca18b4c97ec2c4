#include "steps/selfcheck/selfcheck_step.h"

#include "run/workbench.h"
#include "steps/common/data_rows.h"
#include "steps/common/excel_guard.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/common/step_failure.h"
#include "steps/selfcheck/print_layout.h"
#include "steps/selfcheck/row_stages.h"
#include "steps/selfcheck/sheet_blocks.h"
#include "workspace/stocktake_paths.h"

namespace steps {

using workbench::LogLevel;
namespace {

using workbench::MessageAnswer;
using workbench::MessageButtons;
using workbench::MessageIcon;
using workbench::StepOutcome;
namespace col = selfcheck_column;

constexpr const char* kDone = "盘点结束店铺自查处理完成";

// Stages 2 and 3: three empty columns after the reason, one for the shelf number before the
// category, and the working labels.
void 插入工作列(自查运行& self) {
  auto& sheet = self.sheet;
  for (int i = 0; i < 3; ++i) sheet.Columns("J").Insert();
  self.run.写入日志(LogLevel::Info, "插入3列完成");
  sheet.Range("J1").Value("上次盈亏数量");
  sheet.Range("K1").Value("复查数量");
  sheet.Range("L1").Value("店铺提供原因");

  sheet.Columns("B").Insert();
  sheet.Range("B1").Value("货架号");
  self.run.写入日志(LogLevel::Info, "插入货架号列完成");
  const char* labels[] = {"行号",     "货架号",     "类别名称", "货号",           "品名",
                          "系统库存", "盘点总数量", "盈亏数量", "盈亏金额(进价)", "差异原因"};
  for (int c = 1; c <= 10; ++c) {
    if (c != col::k货架号) sheet.Cells(1, c).Value(labels[c - 1]);
  }
}

// Stages 5 and 6; returns the last row after the zero rows went.
int 排序并删除零值行(自查运行& self) {
  auto& run = self.run;
  int n = 最后行号(self.sheet, col::k货号);
  if (n > 1) {
    self.rowWidth =
        准备重排数据行(run, self.sheet, 2, n, col::kLast,
                       workspace::路径(run.主文件夹路径, workspace::rel::kVarianceHandling));
    double start = run.clock().Timer();
    按H列排序(self, n);
    run.写入日志(LogLevel::Info,
                 "H列排序完成，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
    start = run.clock().Timer();
    删除零值行(self, n);
    run.写入日志(LogLevel::Info,
                 "删除0值行完成，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
  }
  n = 最后行号(self.sheet, col::k货号);
  run.写入日志(LogLevel::Info, "删除0值行后数据行数: " + std::to_string(n));
  return n;
}

// Stage 18: replaces an earlier output and saves the sheet as an Excel 97-2003 workbook,
// whatever form the export had.
void 保存打印表(自查运行& self, sheetapp::Workbook& book, const std::string& path) {
  self.excel.ScreenUpdating(true);
  检查旧输出可替换(self.run, path, true);
  book.SaveAs(path, sheetapp::XlFileFormat::xlExcel8);
  self.run.写入日志(LogLevel::Info, "文件保存成功: " + path);
  self.excel.Visible(true);
}

// Stage 19. Yes ends the instance; No hands the sheet over, except in the earlier edition,
// which closes everything on every path.
void 询问打印(自查运行& self, Excel实例守卫& instance, const std::string& path) {
  auto& run = self.run;
  auto& ui = run.ui();
  const MessageAnswer answer =
      ui.messageBox(MessageIcon::Question, MessageButtons::YesNo, "完成",
                    多行文本({"处理完成！", "文件已保存至：", path, "", "是否立即打印？"}));
  if (answer == MessageAnswer::Yes) {
    self.sheet.PrintOut();
    run.写入日志(LogLevel::Info, "用户选择立即打印");
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "打印", "打印任务已发送！");
    instance.结束();
    return;
  }
  run.写入日志(LogLevel::Info, "用户取消打印，保持文件打开");
  // The earlier edition closes the sheet right after the message, so it hands nothing over.
  if (run.edition() == workbench::Edition::Current) {
    instance.交给用户();
    ui.showWorkbook(path);
  }
  ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "完成", "文件已打开，请手动操作。");
}

}  // namespace

StepOutcome 盘点结束店铺自查处理(workbench::Workbench& run) {
  auto& ui = run.ui();
  // Every workbook closed unsaved and the instance quit on every path but the hand-over.
  Excel实例守卫 instance(run);
  try {
    // Stage 0.
    run.写入日志(LogLevel::Info, "开始执行盘点结束店铺自查处理");
    ui.setStatus("正在处理盘点结束店铺自查...", workbench::kStatusBlue);
    ui.yieldToEventLoop();
    auto& excel = instance.启动();

    // Stage 1.
    const std::string input = workspace::路径(run.主文件夹路径, workspace::rel::kVarianceHandling);
    if (!run.files().FileExists(input)) {
      run.写入日志(LogLevel::Error, "差异处理单.xls文件不存在: " + input);
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "文件不存在",
                    "差异处理单.xls文件不存在！请检查路径：" + input);
      return StepOutcome::MissingInput;
    }
    auto& book = instance.打开(input);
    自查运行 self{run, excel, book.Sheets(1)};
    run.写入日志(LogLevel::Info, "打开差异处理单成功");
    const int rows = 最后行号(self.sheet, 1);
    run.写入日志(LogLevel::Info, "差异处理单原始数据行数: " + std::to_string(rows));
    if (rows <= 1) {
      run.写入日志(LogLevel::Error, "差异处理单中没有数据");
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "数据为空", "差异处理单中没有数据！");
      return StepOutcome::MissingInput;
    }
    try {
      插入工作列(self);                      // stages 2 and 3
      填入上次盈亏数量(self);                // stage 4
      const int n = 排序并删除零值行(self);  // stages 5 and 6
      填入货架号(self, n);                   // stage 7
    } catch (const std::exception& failure) {
      throw 注明文件(failure, input);  // a failure that named no other file
    }
    设置打印格式(self);                                                  // stages 8 to 16
    if (run.edition() == workbench::Edition::Current) 清理空白行(self);  // stage 17
    const std::string output = workspace::路径(run.主文件夹路径, workspace::rel::kSelfCheckSheet);
    保存打印表(self, book, output);          // stage 18
    询问打印(self, instance, output);        // stage 19
    run.写入日志(LogLevel::Success, kDone);  // stage 20
    ui.setStatus(kDone, workbench::kStatusGreen);
    return StepOutcome::Done;
  } catch (const std::exception& failure) {
    const std::string message = 带原因的错误消息(错误描述(failure), 错误号(failure));
    报告失败(run, {.日志前缀 = "盘点结束店铺自查处理失败: ",
                   .日志正文 = message,
                   .消息 = message,
                   .状态 = "处理失败"});
    return StepOutcome::Failed;
  }
}

}  // namespace steps
