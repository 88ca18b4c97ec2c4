#pragma once
// The last resort of step 7: a dated copy of the results folder under "D:\盘点备份\" and the
// question whether the user packs it by hand.

#include <string>

namespace workbench {
class Workbench;
}

namespace packaging {

// "D:\盘点备份\" + 盘点文件夹名 + "_" + yyyymmdd_hhnnss + "\" holding a copy of the results
// folder, without the archive at `archivePath` and its set-aside forms when the user saves it
// there; empty (after an ERROR entry) when it cannot be made. "D:\盘点备份" must exist.
std::string 创建备份文件夹(workbench::Workbench& run, const std::string& archivePath);

// Tells the user that no archive could be made and where the backup is; the backup folder,
// or empty when the user gives up.
std::string 提示手动压缩(workbench::Workbench& run, const std::string& backupFolder);

}  // namespace packaging
