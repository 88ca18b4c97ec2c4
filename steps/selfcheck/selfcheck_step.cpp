#include "steps/selfcheck/selfcheck_step.h"

#include <memory>
#include <optional>

#include "run/workbench.h"
#include "steps/common/data_rows.h"
#include "steps/common/excel_instance.h"
#include "steps/common/sheet_ends.h"
#include "steps/common/step_checks.h"
#include "steps/selfcheck/print_layout.h"
#include "steps/selfcheck/row_stages.h"
#include "steps/selfcheck/sheet_blocks.h"
#include "workspace/stocktake_paths.h"

namespace steps {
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
  self.run.写入日志("INFO", "插入3列完成");
  sheet.Range("J1").Value("上次盈亏数量");
  sheet.Range("K1").Value("复查数量");
  sheet.Range("L1").Value("店铺提供原因");

  sheet.Columns("B").Insert();
  sheet.Range("B1").Value("货架号");
  self.run.写入日志("INFO", "插入货架号列完成");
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
    run.写入日志("INFO", "H列排序完成，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
    start = run.clock().Timer();
    删除零值行(self, n);
    run.写入日志("INFO", "删除0值行完成，耗时: " + 耗时秒数(start, run.clock().Timer()) + "秒");
  }
  n = 最后行号(self.sheet, col::k货号);
  run.写入日志("INFO", "删除0值行后数据行数: " + std::to_string(n));
  return n;
}

// Stage 18: replaces an earlier output and saves the sheet as an Excel 97-2003 workbook,
// whatever form the export had.
void 保存打印表(自查运行& self, sheetapp::Workbook& book, const std::string& path) {
  self.excel.ScreenUpdating(true);
  检查旧输出可替换(self.run, path, true);
  book.SaveAs(path, sheetapp::XlFileFormat::xlExcel8);
  self.run.写入日志("INFO", "文件保存成功: " + path);
  self.excel.Visible(true);
}

// Stage 19; returns the answer.
MessageAnswer 询问打印(自查运行& self, sheetapp::Workbook& book, const std::string& path) {
  auto& run = self.run;
  auto& ui = run.ui();
  const MessageAnswer answer =
      ui.messageBox(MessageIcon::Question, MessageButtons::YesNo, "完成",
                    多行文本({"处理完成！", "文件已保存至：", path, "", "是否立即打印？"}));
  if (answer == MessageAnswer::Yes) {
    self.sheet.PrintOut();
    run.写入日志("INFO", "用户选择立即打印");
    ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "打印", "打印任务已发送！");
    book.Close(false);
    self.excel.Quit();
    return answer;
  }
  run.写入日志("INFO", "用户取消打印，保持文件打开");
  // The earlier edition closes the sheet right after the message, so it hands nothing over.
  if (run.edition() == workbench::Edition::Current) ui.showWorkbook(path);
  ui.messageBox(MessageIcon::Information, MessageButtons::Ok, "完成", "文件已打开，请手动操作。");
  return answer;
}

// Ends the run's engine instance, closing its workbooks unsaved; failures are ignored.
void 结束实例(sheetapp::Application* excel) {
  if (!excel) return;
  try {
    excel->Quit();
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string 自查失败消息(const std::string& description, int number) {
  std::string text = "发生错误：" + description + "\r\n错误代码: " + std::to_string(number);
  if (number == 0) {
    text += "\r\n" + 多行文本({"可能的原因：", "1. 文件路径不正确", "2. Excel对象未正确初始化",
                               "3. 文件被其他程序占用"});
  }
  return text;
}

StepOutcome 盘点结束店铺自查处理(workbench::Workbench& run) {
  auto& ui = run.ui();
  std::unique_ptr<sheetapp::Application> excel;
  std::optional<MessageAnswer> printAnswer;
  StepOutcome outcome = StepOutcome::Done;
  try {
    // Stage 0.
    run.写入日志("INFO", "开始执行盘点结束店铺自查处理");
    ui.setStatus("正在处理盘点结束店铺自查...", workbench::kStatusBlue);
    ui.yieldToEventLoop();
    excel = 新建Excel实例(run);
    excel->Visible(false);
    excel->DisplayAlerts(false);
    excel->ScreenUpdating(false);
    run.写入日志("INFO", "Excel应用程序对象创建成功");

    // Stage 1.
    const std::string input = workspace::路径(run.主文件夹路径, workspace::rel::kVarianceHandling);
    if (!run.files().FileExists(input)) {
      run.写入日志("ERROR", "差异处理单.xls文件不存在: " + input);
      ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "文件不存在",
                    "差异处理单.xls文件不存在！请检查路径：" + input);
      outcome = StepOutcome::MissingInput;
    } else {
      auto& book = excel->Workbooks().Open(input);
      自查运行 self{run, *excel, book.Sheets(1)};
      run.写入日志("INFO", "打开差异处理单成功");
      const int rows = 最后行号(self.sheet, 1);
      run.写入日志("INFO", "差异处理单原始数据行数: " + std::to_string(rows));
      if (rows <= 1) {
        run.写入日志("ERROR", "差异处理单中没有数据");
        ui.messageBox(MessageIcon::Warning, MessageButtons::Ok, "数据为空",
                      "差异处理单中没有数据！");
        outcome = StepOutcome::MissingInput;
      } else {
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
        const std::string output =
            workspace::路径(run.主文件夹路径, workspace::rel::kSelfCheckSheet);
        保存打印表(self, book, output);              // stage 18
        printAnswer = 询问打印(self, book, output);  // stage 19
        run.写入日志("SUCCESS", kDone);              // stage 20
      }
    }
  } catch (const std::exception& failure) {
    try {
      if (excel) excel->ScreenUpdating(true);
    } catch (const std::exception&) {
    }
    const std::string message = 自查失败消息(错误描述(failure), 错误号(failure));
    run.写入日志("ERROR", "盘点结束店铺自查处理失败: " + message);
    ui.messageBox(MessageIcon::Error, MessageButtons::Ok, "错误", message);
    // Only this run's own instance ends; spreadsheet programs the user runs are left alone.
    结束实例(excel.get());
    ui.setStatus("处理失败", workbench::kStatusRed);
    outcome = StepOutcome::Failed;
  }

  // End of the run. After No the saved sheet is the user's; the earlier edition closes
  // everything on every path.
  if (printAnswer == MessageAnswer::Yes || run.edition() == workbench::Edition::Early) {
    结束实例(excel.get());
  }
  excel.reset();
  if (printAnswer) ui.setStatus(kDone, workbench::kStatusGreen);
  return outcome;
}

}  // namespace steps
