/*
 * Carries out the failure report a step fills in and builds the error-box texts. Each part of the
 * text is joined with CR LF through 多行文本.
 */
#include "steps/common/step_failure.h"

#include "run/workbench.h"
#include "steps/common/step_checks.h"

namespace steps {

void 报告失败(workbench::Workbench& run, const 失败报告& report) {
  run.写入日志(workbench::LogLevel::Error, report.日志前缀 + report.日志正文);
  run.ui().messageBox(workbench::MessageIcon::Error, workbench::MessageButtons::Ok, report.标题,
                      report.消息);
  if (!report.状态.empty()) run.ui().setStatus(report.状态, workbench::kStatusRed);
}

std::string 错误消息(const std::string& description, int number) {
  return 多行文本({"发生错误：" + description, "错误代码: " + std::to_string(number)});
}

std::string 带原因的错误消息(const std::string& description, int number) {
  std::string text = 错误消息(description, number);
  // Only number 0 gets the extra CR LF, followed by the heading "可能的原因：" and the three numbered
  // causes.
  if (number == 0) {
    text += "\r\n" + 多行文本({"可能的原因：", "1. 文件路径不正确", "2. Excel对象未正确初始化",
                               "3. 文件被其他程序占用"});
  }
  return text;
}

}  // namespace steps
