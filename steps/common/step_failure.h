#pragma once
// The one failure path of the steps: the "ERROR" entry, the error box and the red status
// line, in this order. Each step names its own texts; the failure's description and number
// come from the failure that started the path.

#include <string>

namespace workbench {
class Workbench;
}

namespace steps {

struct 失败报告 {
  std::string 日志前缀;  // ends in "失败: "
  std::string 日志正文;  // what follows the prefix: the description, or the box text whole
  std::string 消息;      // the box text
  std::string 标题 = "错误";
  std::string 状态;  // the red status caption; empty leaves the one the entry set
};

void 报告失败(workbench::Workbench& run, const 失败报告& report);

// "发生错误：" + description, CR LF, "错误代码: " + number: the box text of steps 4 and 5.
std::string 错误消息(const std::string& description, int number);

// 错误消息, and for a failure without a number of its own (0)
// the three likely causes.
std::string 带原因的错误消息(const std::string& description, int number);

}  // namespace steps
