#include "platform/shell/host_files.h"

#include <cerrno>

#include "platform/error.h"

namespace platform::host_files {

int errorNumberForErrno(int errnoValue) {
  switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
      return error_number::kPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return error_number::kPathNotFound;
    case EEXIST:
    case ENOTEMPTY:
      return error_number::kFileExists;
    case ENOSPC:
#ifdef EDQUOT  // a quota is a POSIX notion: Windows' C runtime reports a full quota as ENOSPC
    case EDQUOT:
#endif
      return error_number::kDiskFull;
    case ENAMETOOLONG:
      return error_number::kBadFileNameOrNumber;
    default:
      return error_number::kPathFileAccess;
  }
}

}  // namespace platform::host_files
