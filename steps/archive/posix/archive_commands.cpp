#include "steps/archive/archive_commands.h"

namespace packaging {

std::vector<压缩命令> 命令行压缩方法(const 压缩内容& content) {
  std::vector<std::string> zipArguments = {"-q", "-X", "-nw", content.archive, "--"};
  zipArguments.insert(zipArguments.end(), content.entries.begin(), content.entries.end());
  // bsdtar first: it marks the names UTF-8 as the program's own writer does; Debian's zip
  // stores their bytes unmarked, which Windows reads in its own code page.
  return {
      {"bsdtar",
       {"-c", "-f", content.archive, "--format", "zip", "--options", "zip:hdrcharset=UTF-8", "-n",
        "-L", "--null", "-T", content.listFile}},
      {"zip", zipArguments},
  };
}

}  // namespace packaging
