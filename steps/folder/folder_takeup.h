#pragma once
// Taking up a stocktake folder that an earlier start of the program made, as after a restart
// of the PC: everything in it stays, missing sub-folders are made, the run's state points at
// it and its run log goes on in the same file. Step 1 does this when the user keeps the
// existing folder; the headless runner's --open-folder does it before the steps.

#include <string>

namespace workbench {
class Workbench;
}

namespace workspace {

// `root` exists. The first entry goes to the folder's own log: "接手现有盘点文件夹: " + root;
// the last is "SUCCESS" "接手现有文件夹完成: " + root.
void 接手盘点文件夹(workbench::Workbench& run, const std::string& storeName,
                    const std::string& folderName, const std::string& root);

// Takes up the folder of the store chosen in the window and today's date. Returns the root
// path; raises platform::Error 76 when the folder is missing (nothing is made then).
std::string 打开现有盘点文件夹(workbench::Workbench& run);

}  // namespace workspace
