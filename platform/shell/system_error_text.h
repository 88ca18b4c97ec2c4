#pragma once
// The cause of a failed system call in the words the program shows store staff: Chinese,
// never the C library's English text.

#include <string>
#include <system_error>

namespace platform {

// "没有访问权限", "磁盘空间不足", "符号链接过多或成环", ...; a code without a text of its
// own gives "系统错误 N".
std::string systemErrorCause(int errnoValue);
// The same for an error code a std::filesystem call or a system call gave (on Windows, a Win32
// error code of the system category).
std::string systemErrorCause(const std::error_code& error);

}  // namespace platform
