#pragma once
// Windows' sharing violation, and what stands in for it on Linux: a file counts as in use
// when a spreadsheet program's lock file stands beside it (".~lock.NAME#" of LibreOffice,
// "~$NAME" of Office) or another program holds it (isHeldByAnotherProgram). Opening such a file for
// writing, replacing or deleting it fails with error 70; reading it does not, as the spreadsheet
// application opens a workbook in use read-only.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Whether `name` is such a lock file ("~$..." or ".~lock....#"). Lock files belong to the
// program that holds the file open: they are never inputs and never copied or packed.
bool isLockFileName(std::string_view name);
// The name of the file a lock file marks ("电子货架表.xlsx" for ".~lock.电子货架表.xlsx#").
std::string lockedFileName(std::string_view lockName);

bool isFileInUse(const std::filesystem::path& hostPath);
// The system's own part of that: on POSIX a record lock another process holds, on Windows an
// open that refuses to share writing (as the spreadsheet application keeps a workbook).
bool isHeldByAnotherProgram(const std::filesystem::path& hostPath);
// Whether another process holds a record lock on the open file `fd` (POSIX only).
bool isLockedByAnotherProcess(int fd);

// "文件正被另一个程序使用: NAME", as Windows reports a sharing violation; displayName is the
// file's Windows form.
std::string fileInUseDescription(const std::string& displayName);
// Throws platform::Error 70 with that description.
[[noreturn]] void failFileInUse(const std::string& displayName);
// failFileInUse when isFileInUse(hostPath).
void throwIfFileInUse(const std::filesystem::path& hostPath, const std::string& displayName);

}  // namespace platform
