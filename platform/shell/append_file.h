#pragma once
// A text file that takes one line at a time, appended (Open for Append, FileSystem). The
// file is opened for each line and closed again: no handle stays open between lines, and
// each line is in the file when the call returns; nothing is buffered.
//
// What is saved is the looking around the open: Open for Append looks for a spreadsheet
// program's lock file beside the file first, and the run log takes thousands of lines in one
// step. A file added, removed or renamed in the folder (a lock file put beside the file, the
// file deleted or replaced, the folder itself removed) changes the folder's time stamps, so
// while they stay as they were at the last full open, one look at the folder stands for
// those checks; the probe for another process's lock is made on the descriptor just opened.
// A folder changed very recently is not trusted yet, as two changes within one tick of the
// file system's clock leave the same time stamp: right after a change each line is opened
// with all the checks, for a tenth of a second where time stamps have fractions of a second,
// for three seconds where they count whole seconds (FAT).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/shell/file_system.h"
#include "platform/shell/host_files.h"

namespace platform {

class AppendFile {
 public:
  explicit AppendFile(const FileSystem& files) : files_(files) {}

  // Appends `line` and CR LF to the file at `path` (as FileSystem takes it), with all of
  // Open for Append's checks and FileSystem's errors.
  void AppendLine(std::string_view path, std::string_view line);
  // The same with one look at the folder for the checks, only when `path` is the file of the
  // last line and its folder has not changed since (so it is there, and no lock file came
  // beside the file); false, with nothing written, otherwise.
  bool AppendIfUnchanged(std::string_view path, std::string_view line);

 private:
  bool folderUnchanged() const;

  const FileSystem& files_;
  std::string path_;  // the file of the last line
  std::filesystem::path host_;
  std::filesystem::path folder_;
  host_files::FolderStamp folderStamp_;
  bool trusted_ = false;  // the folder had settled when the last line was written with all checks
};

}  // namespace platform
