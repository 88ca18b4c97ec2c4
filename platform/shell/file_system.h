#pragma once
// The file system as the scripting runtime's FileSystemObject and the plain file statements
// offer it, on Windows-form paths ("D:\店 2025-09-25 盘点\处理结果") mapped through DriveMap.
// Failures raise platform::Error with the runtime's numbers and Chinese descriptions that
// name the path in its Windows form:
//   52 "文件名或文件号错误" (a character Windows refuses), 53 "文件未找到", 58 "文件已存在",
//   61 "磁盘已满", 70 "拒绝的权限" ("文件正被另一个程序使用" when another program holds the
//   file open), 75 "路径/文件访问错误",
//   76 "路径未找到".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/drive_map.h"

namespace platform {

// One entry of GetFolder(path).Files.
struct FolderFile {
  std::string Name;  // "预盘单1.xls"
  std::string Path;  // "D:\...\预盘单1.xls"
};

class FileSystem {
 public:
  explicit FileSystem(const DriveMap& drives) : drives_(drives) {}

  // The host path behind a Windows-form path (for the spreadsheet engine and other readers).
  std::filesystem::path hostPath(std::string_view path) const;
  // The Windows form of a host path below a mapped drive.
  std::string windowsPath(const std::filesystem::path& hostPath) const;

  // "D:" or "D": the drive is mapped and its folder is there.
  bool DriveExists(std::string_view drive) const;
  bool FolderExists(std::string_view path) const;
  bool FileExists(std::string_view path) const;

  // One level: raises 58 when the folder (or a file of that name) exists, 76 when the parent
  // is missing.
  void CreateFolder(std::string_view path) const;
  // Deletes the folder with everything in it. Read-only entries need `force` (else 70).
  // Entries another program holds open are left in place with their folders; everything else
  // is deleted, then 70 is raised. A missing folder raises 76.
  void DeleteFolder(std::string_view path, bool force = false) const;
  // 53 when missing, 70 when read-only without `force` or held open.
  void DeleteFile(std::string_view path, bool force = false) const;
  // What DeleteFile would raise, without deleting.
  void CheckDeletable(std::string_view path, bool force = false) const;
  // Copies the folder's contents into `destination` (created when missing); existing files
  // are replaced only with `overwrite` (else 58). A held target raises 70. What is copied is
  // what listFolderTree lists (nothing from outside the folder, no lock files), leaving out
  // the file `leaveOut` names and the files named after it.
  void CopyFolder(std::string_view source, std::string_view destination, bool overwrite = true,
                  std::string_view leaveOut = {}) const;
  // FileCopy: replaces an existing target (70 when it is held open).
  void CopyFile(std::string_view source, std::string_view destination) const;
  // Name ... As: 53 when the source is missing, 58 when the target exists.
  void Rename(std::string_view from, std::string_view to) const;
  // FileLen: 53 when missing.
  std::uintmax_t FileLen(std::string_view path) const;

  // GetFolder(path).Files in the order Windows lists them (by name, letter case ignored).
  // 76 when the folder is missing.
  std::vector<FolderFile> GetFolderFiles(std::string_view folder) const;
  // Dir(pattern): the names of the files in the pattern's folder that match its last part
  // ("*" and "?" wildcards, letter case ignored), in listing order; empty when the folder is
  // missing.
  std::vector<std::string> Dir(std::string_view pattern) const;
  // "D:\a\b\c.txt" -> "D:\a\b"; "D:\a" -> "D:\"; "" for a bare root.
  static std::string GetParentFolderName(std::string_view path);

  // Text files, one line at a time, each ended by CR LF, in the locale's encoding (UTF-8).
  // Open for Append: a descriptor that appends to the file, created when missing (76 when its
  // folder is missing, 70 when another program holds it); the caller closes it with
  // CloseWritten. AppendFile (append_file.h) writes a line at a time through it.
  int OpenForAppend(std::string_view path) const;
  // Writes `line` and CR LF to a descriptor from OpenForAppend; a failed write closes it and
  // raises the error, naming `path`.
  static void WriteLine(int fd, std::string_view path, std::string_view line);
  // Closes a descriptor written to, raising the error a failed close reports, naming `path`.
  static void CloseWritten(int fd, std::string_view path);
  // Open for Output: creates or truncates the file, then writes every line.
  void WriteLines(std::string_view path, const std::vector<std::string>& lines) const;

  // Writes `bytes` as the whole file: first beside it, then renamed over it, so a failed
  // write never leaves a partial file. `executable` marks it runnable (desktop links).
  void WriteFile(std::string_view path, std::string_view bytes, bool executable = false) const;

  // Whether the file can be opened for exclusive read and write now, i.e. no other program
  // holds it (53 when it is missing).
  bool CanOpenExclusively(std::string_view path) const;

 private:
  const DriveMap& drives_;
};

}  // namespace platform
