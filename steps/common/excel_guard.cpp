/*
 * Tracks one spreadsheet instance from 启动 to its end. started_ and ended_ decide whether the
 * destructor calls 结束, opened_ records each workbook from 打开 so that closing can reach those still
 * open, and 交给用户 marks the instance ended so that nothing closes it.
 */
#include "steps/common/excel_guard.h"

#include <algorithm>

#include "run/workbench.h"
#include "steps/common/excel_instance.h"

namespace steps {

Excel实例守卫::Excel实例守卫(workbench::Workbench& run, 实例选项 options)
    : run_(run), options_(std::move(options)) {}

Excel实例守卫::~Excel实例守卫() {
  if (started_) 结束();
}

sheetapp::Application& Excel实例守卫::启动() {
  // Set before the instance exists, so a failure in 新建Excel实例 or in the settings below still leads
  // the destructor to 结束.
  started_ = true;
  excel_ = 新建Excel实例(run_);
  excel_->Visible(false);
  excel_->DisplayAlerts(false);
  if (options_.关闭屏幕更新) excel_->ScreenUpdating(false);
  if (options_.手动计算) excel_->Calculation(sheetapp::XlCalculation::xlCalculationManual);
  run_.写入日志(workbench::LogLevel::Info, "Excel应用程序对象创建成功");
  return *excel_;
}

sheetapp::Workbook& Excel实例守卫::打开(const std::string& path, bool updateLinks, bool readOnly) {
  auto& book = excel_->Workbooks().Open(path, updateLinks, readOnly);
  opened_.push_back(&book);
  return book;
}

void Excel实例守卫::关闭(sheetapp::Workbook& book) {
  book.Close(false);
  // Dropped from opened_ so that the end does not close it again.
  opened_.erase(std::remove(opened_.begin(), opened_.end(), &book), opened_.end());
}

void Excel实例守卫::交给用户() {
  // Marked ended before the null check, so even for an unstarted guard, 结束 and the destructor do
  // nothing afterwards.
  ended_ = true;
  if (!excel_) return;
  excel_->Visible(true);
  恢复设置();
}

void Excel实例守卫::结束() {
  if (ended_) return;
  ended_ = true;
  if (options_.收尾 == 实例收尾::关闭并退出) {
    关闭并退出();
  } else {
    恢复设置();
  }
  // The instance itself goes with the guard, after the step's own handles on its sheets.
  if (options_.收尾之后) options_.收尾之后();
}

void Excel实例守卫::关闭并退出() {
  // The latest first, so a lookup table goes before the report it filled.
  for (auto book = opened_.rbegin(); book != opened_.rend(); ++book) {
    try {
      if ((*book)->IsOpen()) (*book)->Close(false);
    } catch (const std::exception&) {
    }
  }
  opened_.clear();
  // Quit is tried even after some close failed, because each close failure is swallowed above.
  try {
    if (excel_) excel_->Quit();
  } catch (const std::exception&) {
  }
}

void Excel实例守卫::恢复设置() {
  if (!excel_) return;
  try {
    excel_->DisplayAlerts(true);
    excel_->ScreenUpdating(true);
    excel_->Calculation(sheetapp::XlCalculation::xlCalculationAutomatic);
  } catch (const std::exception&) {
  }
}

}  // namespace steps
