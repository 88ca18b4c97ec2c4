#pragma once
// The ways of making the archive, tried in turn by step 7: the program's own ZIP writer,
// then the command-line archivers the system has. Each catches and logs its own failures and
// reports success only for a complete archive, checked after it was written.

#include <string>

namespace workbench {
class Workbench;
}

namespace packaging {

// The results folder of the run: 主文件夹路径 + "\处理结果\".
std::string 结果文件夹(const workbench::Workbench& run);

// The program's own writer: the whole results folder into the archive, written and checked
// before this returns. False when the archive cannot be written or the folder holds no file.
bool 外壳压缩(workbench::Workbench& run, const std::string& archivePath);

// Writes the empty ZIP archive (22 bytes) at the path: shows early whether the place can
// take the archive at all.
bool 创建标准ZIP文件(workbench::Workbench& run, const std::string& archivePath);

// The system's command-line archivers (archive_commands.h): each started as a program with its
// arguments, waited for up to five seconds while the window stays responsive; an attempt counts
// only when a valid ZIP holding every file of the results folder is at the archive path afterwards.
bool 命令行压缩(workbench::Workbench& run, const std::string& archivePath);

}  // namespace packaging
