#pragma once
// A text file that takes one line at a time, appended (Open for Append, FileSystem), kept
// open from one line to the next: opening a file costs several times what writing a line
// does, and the run log takes thousands of lines in one step. Each line is in the file when
// the call returns, as before; nothing is buffered.
//
// The file stays open only while nothing has changed under it. Before each line the folder
// is looked at once: a file added, removed or renamed in it (a lock file put beside the
// file, the file deleted or replaced, the folder itself removed) changes its time stamps,
// and the file is then opened afresh with all of Open for Append's checks, as it would be
// for every line otherwise. The file's own owner, permissions and link count are checked on
// the open descriptor. A folder changed very recently is not trusted yet, as two changes
// within one tick of the file system's clock leave the same time stamp: right after a
// change each line is opened and checked in full, for a tenth of a second where time stamps
// have fractions of a second, for three seconds where they count whole seconds (FAT).

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/shell/file_system.h"

namespace platform {

class AppendFile {
 public:
  explicit AppendFile(const FileSystem& files) : files_(files) {}
  ~AppendFile() { close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Appends `line` and CR LF to the file at `path` (as FileSystem takes it), with
  // FileSystem's errors; the file stays open.
  void AppendLine(std::string_view path, std::string_view line);
  // The same, only when `path` is the file held open and nothing has changed under it (so
  // its folder is there too); false, with nothing written, otherwise.
  bool AppendIfOpen(std::string_view path, std::string_view line);
  void close() noexcept;

 private:
  struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
  };
  struct FileStamp {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
  };
  void open(std::string_view path);
  bool unchanged();
  void write(std::string_view path, std::string_view line);

  const FileSystem& files_;
  int fd_ = -1;
  std::string path_;
  std::filesystem::path folder_;
  FolderStamp folderStamp_;
  FileStamp fileStamp_;
  bool trusted_ = false;  // the folder had settled when the file was opened
};

}  // namespace platform
