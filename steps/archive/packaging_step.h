#pragma once
// Step 7: packs the results folder "处理结果" of the stocktake, sub-folders included, into
// one ZIP archive named after the stocktake folder, in a folder the user chooses, trying the
// program's own ZIP writer first and the command-line archivers after it; when no archive can
// be made it copies the results into a dated backup folder and asks the user to pack it.

#include <cstdint>
#include <string>

#include "run/step_outcome.h"

namespace workbench {
class Workbench;
}

namespace packaging {

// The button's handler.
workbench::StepOutcome 打包盘点文件(workbench::Workbench& run);

// The archive path (save folder + 盘点文件夹名 + ".zip") the user chose, or empty on Cancel.
std::string 选择保存位置(workbench::Workbench& run);

// The archive in `saveFolder` (a backslash added when missing): + 盘点文件夹名 + ".zip".
std::string 压缩包路径(std::string saveFolder, const std::string& folderName);

// The save folder proposed to the user.
inline constexpr const char* kProposedSaveFolder = "D:\\盘点数据打包\\";

// The size of a result as the success message shows it: "文件夹" for a folder, else
// "900 B", "2.0 KB", "2.4 MB". A file whose length cannot be read counts as 0 bytes.
std::string 获取文件大小(workbench::Workbench& run, const std::string& path);
std::string 大小文本(std::uintmax_t bytes);

}  // namespace packaging
