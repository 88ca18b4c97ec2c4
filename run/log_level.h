#pragma once
// The levels of the run log. Each line names its level in brackets with the word of
// 日志级别文字; errors and successes also rewrite the status line.

#include <string_view>

namespace workbench {

enum class LogLevel { Info, Warn, Error, Success, Debug };

constexpr std::string_view 日志级别文字(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warn:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
    case LogLevel::Success:
      return "SUCCESS";
    case LogLevel::Debug:
      return "DEBUG";
  }
  return "INFO";
}

}  // namespace workbench
