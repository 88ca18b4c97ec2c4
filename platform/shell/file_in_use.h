#pragma once
// Stands in for Windows' sharing violation: a file counts as in use when a spreadsheet
// program's lock file stands beside it (".~lock.NAME#" of LibreOffice, "~$NAME" of Office)
// or another process holds a POSIX record lock on it. Opening such a file for writing,
// replacing or deleting it fails with error 70; reading it does not, as the spreadsheet
// application opens a workbook in use read-only.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Whether `name` is such a lock file ("~$..." or ".~lock....#"). Lock files belong to the
// program that holds the file open: they are never inputs and never copied or packed.
bool isLockFileName(std::string_view name);

bool isFileInUse(const std::filesystem::path& hostPath);
// Whether another process holds a record lock on the open file `fd`.
bool isLockedByAnotherProcess(int fd);

// Throws platform::Error 70 ("文件正在使用中: NAME") when isFileInUse(hostPath);
// displayName is the Windows form used in the description.
void throwIfFileInUse(const std::filesystem::path& hostPath, const std::string& displayName);

}  // namespace platform
