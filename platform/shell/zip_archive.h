#pragma once
// Standard ZIP archives of folder trees, on Windows-form paths mapped through the drive map
// as FileSystem takes them. Entry names are relative to the packed folder, separated by "/",
// in UTF-8 and marked so, which Windows' own ZIP support, unzip and python's zipfile read.
// What a folder holds is taken as listFolderTree gives it: nothing from outside the folder,
// every name valid UTF-8.
// Failures raise platform::Error 75 ("路径/文件访问错误") with a description naming the
// archive, or the number FileSystem gives for a path it refuses.

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/file_system.h"
#include "platform/shell/folder_tree.h"

namespace platform {

class ZipArchiver {
 public:
  explicit ZipArchiver(const FileSystem& files) : files_(files) {}
  virtual ~ZipArchiver() = default;
  ZipArchiver(const ZipArchiver&) = delete;
  ZipArchiver& operator=(const ZipArchiver&) = delete;

  // What packing `folder` into `archive` takes: listFolderTree of the folder, leaving out the
  // archive and the files named after it (its temporary and set-aside forms) when they lie
  // inside the folder. Empty when the folder is missing.
  FolderTree contentsToPack(std::string_view folder, std::string_view archive) const;

  // The entry names of the files of contentsToPack, sorted ("电子货架表.xlsx",
  // "预盘单仓库总和/预盘单仓库总和.xls").
  std::vector<std::string> filesBelow(std::string_view folder, std::string_view archive) const;

  // Packs every file and sub-folder below `folder` into a new archive at `archive`, replacing
  // one that is there. The archive is written beside its place and renamed into it, then
  // reopened and checked (verifiedEntries) before this returns: when it returns, the archive
  // is complete. Returns the number of files packed.
  virtual int packFolder(std::string_view folder, std::string_view archive) const;

  // Reopens the archive at `archive` and reads every entry back, checking its size and CRC;
  // the names of its entries (folders end in "/"). Raises when the file is missing, is no
  // ZIP, or any entry is damaged or incomplete, or holds 4 GiB or more (zip64 sizes, which
  // the system's minizip 1.1 misreads on 64-bit machines); also, as strict readers refuse
  // them, for a name marked UTF-8 that is not, and for a name that would unpack outside the
  // folder it is unpacked into (absolute, a drive, or a ".." part).
  std::vector<std::string> verifiedEntries(std::string_view archive) const;

 private:
  const FileSystem& files_;
};

}  // namespace platform
