/*
 * Decides whether a file counts as in use, either through a spreadsheet program's lock file beside
 * it or through isHeldByAnotherProgram, and raises error 70 with a Windows-style message.
 */
#include "platform/shell/file_in_use.h"

#include "platform/error.h"
#include "platform/shell/host_entries.h"
#include "platform/shell/utf8_path.h"

namespace platform {

bool isLockFileName(std::string_view name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with('#'));
}

std::string lockedFileName(std::string_view lockName) {
  if (lockName.starts_with("~$")) return std::string(lockName.substr(2));
  // Expects a name that isLockFileName accepts: the 7-byte prefix and the final '#' are cut, so
  // ".~lock.a.xlsx#" gives "a.xlsx".
  return std::string(lockName.substr(7, lockName.size() - 8));  // ".~lock." NAME "#"
}

bool isFileInUse(const std::filesystem::path& hostPath) {
  const auto folder = hostPath.parent_path();
  const auto name = utf8Of(hostPath.filename());
  // The lock-file test comes first; the host check runs only when no lock file is found.
  if (host_entries::entryKind(folder / pathFromUtf8(".~lock." + name + "#")) !=
          host_entries::EntryKind::Missing ||
      host_entries::entryKind(folder / pathFromUtf8("~$" + name)) !=
          host_entries::EntryKind::Missing) {
    return true;
  }
  return isHeldByAnotherProgram(hostPath);
}

std::string fileInUseDescription(const std::string& displayName) {
  return "文件正被另一个程序使用: " + displayName;
}

void failFileInUse(const std::string& displayName) {
  throw Error(error_number::kPermissionDenied, fileInUseDescription(displayName));
}

void throwIfFileInUse(const std::filesystem::path& hostPath, const std::string& displayName) {
  if (isFileInUse(hostPath)) failFileInUse(displayName);
}

}  // namespace platform
