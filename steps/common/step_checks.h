#pragma once
// Checks and texts that the workbook steps share.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/shell/file_system.h"

namespace workbench {
class Workbench;
}

namespace steps {

// False, with the "step 1 not run" entry and box, while the stocktake folder is not set.
bool 主文件夹已创建(workbench::Workbench& run);

// Lines joined by CR LF, as message boxes show them.
std::string 多行文本(std::initializer_list<std::string_view> lines);

// The description of a failure as the step reports it.
std::string 错误描述(const std::exception& failure);
int 错误号(const std::exception& failure);

// The failure as an error that names the file it happened in ("...（文件：D:\...\A.xls）"),
// for failures while an export is read; a description that names a file already (the
// engine's do) stays as it is.
platform::Error 注明文件(const std::exception& failure, const std::string& path);

// An earlier output stays in place until the save replaces it in one step, so a save that
// fails (a full disk) keeps it. What would have stopped deleting it stops the step here, as
// before: 70 when another program holds it, or when it is read-only without `force`.
void 检查旧输出可替换(workbench::Workbench& run, const std::string& path, bool force = false);

// The folder's files whose names end in ".xls", letter case ignored, in listing order; a
// spreadsheet program's lock file ("~$NAME.xls") is not an export and is left out. The
// count is a signed 16-bit number: more files raise 6 (overflow).
std::vector<platform::FolderFile> 列出xls文件(workbench::Workbench& run, const std::string& folder);

}  // namespace steps
