#pragma once
// Windows-form paths ("D:\店 2025-09-25 盘点\处理结果") on a Linux host: each drive letter
// maps to a host folder. Every text the program shows or logs keeps the Windows form; only
// this class turns it into a host path.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class DriveMap {
 public:
  void map(char letter, std::filesystem::path hostFolder);
  // The drive a path starting with "\" refers to (the program's current drive).
  void setCurrentDrive(char letter) { currentDrive_ = normalizeLetter(letter); }

  // DriveExists: the letter is mapped and its host folder is there.
  bool driveExists(char letter) const;
  std::filesystem::path hostFolder(char letter) const;

  // Turns a Windows-form path into a host path. "\" and "/" both separate; "." and ".."
  // are resolved and never climb above the drive's folder (as Windows clamps at the root).
  // Names match what is on disk without regard to letter case, as on Windows.
  // An absolute host path ("/home/...") passes through unchanged. Throws platform::Error:
  // 52 for a name holding a character Windows refuses (<>:"|?* or a control character),
  // 76 for a drive that is not mapped.
  std::filesystem::path toHost(std::string_view path) const;

  // The Windows form of a host path below a mapped drive's folder ("D:\a\b"); other host
  // paths are returned as they are.
  std::string toWindows(const std::filesystem::path& hostPath) const;

  // "D:/a//b\c\" -> "D:\a\b\c" (drive letter upper-cased, separators unified, "." and
  // ".." resolved, no trailing separator except on a bare root).
  static std::string normalize(std::string_view path);

 private:
  static char normalizeLetter(char letter);
  std::map<char, std::filesystem::path> drives_;
  char currentDrive_ = 'C';
};

}  // namespace platform
