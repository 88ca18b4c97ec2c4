#include "steps/archive/archive_commands.h"

#include "platform/shell/process_launcher.h"

namespace packaging {

// Windows ships no zip; its tar.exe is bsdtar, taken from the system folder by its full path
// so that no tar.exe in the current or the program's folder stands in for it. It reads the
// list in the system's code page and writes the names as UTF-8.
std::vector<压缩命令> 命令行压缩方法(const 压缩内容& content) {
  return {
      {platform::systemProgram("tar.exe"),
       {"-c", "-f", content.archive, "--format", "zip", "--options", "zip:hdrcharset=UTF-8", "-n",
        "-L", "--null", "-T", content.listFile}},
  };
}

}  // namespace packaging
