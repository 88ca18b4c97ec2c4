/*
 * Turns an errno value into the Chinese text shown to store staff, with related codes sharing one
 * text.
 */
#include "platform/shell/system_error_text.h"

#include <cerrno>

namespace platform {

std::string systemErrorCause(int errnoValue) {
  switch (errnoValue) {
    // Pairs such as EACCES and EPERM, EBUSY and ETXTBSY, or EMFILE and ENFILE fall through to one
    // shared text.
    case EACCES:
    case EPERM:
      return "没有访问权限";
    case ENOSPC:
#ifdef EDQUOT  // a quota is a POSIX notion: Windows' C runtime reports a full quota as ENOSPC
    case EDQUOT:
#endif
      return "磁盘空间不足";
    case EFBIG:
      return "文件超过允许的大小";
    case EROFS:
      return "磁盘为只读";
    case EISDIR:
      return "这是一个文件夹";
    case ENOTDIR:
      return "路径中有一段不是文件夹";
    case ENOENT:
      return "找不到文件";
    case ELOOP:
      return "符号链接过多或成环";
    case ENAMETOOLONG:
      return "文件名太长";
    case EBUSY:
    case ETXTBSY:
      return "文件正被使用";
    case EEXIST:
      return "文件已存在";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    case ENOMEM:
      return "内存不足";
    case EIO:
      return "读写错误";
    default:
      // An unlisted code gives the generic text followed by the code in decimal, so the value
      // still reaches the message.
      return "系统错误 " + std::to_string(errnoValue);
  }
}

}  // namespace platform
