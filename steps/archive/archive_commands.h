#pragma once
// The command-line archivers step 7 falls back on, as the system has them: on Linux bsdtar,
// then Info-ZIP's zip; on Windows the tar.exe Windows 10 and later ship (bsdtar as well).
// Where none is there, the step goes on to the backup folder.

#include <string>
#include <vector>

namespace packaging {

// One command-line attempt: a program and its arguments, run inside the results folder.
struct 压缩命令 {
  std::string program;
  std::vector<std::string> arguments;
};

// What an archiver is given: the archive's host path, the file that lists the entries (each
// ended by NUL, in the system's code page; empty when it could not be made) and the entries
// one by one, as their paths below the results folder.
struct 压缩内容 {
  std::string archive;
  std::string listFile;
  std::vector<std::string> entries;
};

// The attempts in the order they are tried.
std::vector<压缩命令> 命令行压缩方法(const 压缩内容& content);

}  // namespace packaging
