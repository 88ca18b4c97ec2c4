/*
 * Builds the instance on the run's drives and printer. Its notice handler holds `run` by
 * reference, so the run must outlive the instance.
 */
#include "steps/common/excel_instance.h"

#include "run/workbench.h"

namespace steps {

using workbench::LogLevel;

std::unique_ptr<sheetapp::Application> 新建Excel实例(workbench::Workbench& run) {
  auto excel =
      std::make_unique<sheetapp::Application>(run.platform().drives, run.platform().printer);
  excel->setNoticeHandler(
      [&run](const std::string& notice) { run.写入日志(LogLevel::Warn, notice); });
  return excel;
}

}  // namespace steps
