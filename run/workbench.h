#pragma once
// One run of the program: the state every step shares, the run log, and the seams to the
// user and to the platform. Steps are functions of a Workbench (the list of steps is
// app/step_registry.cpp).

#include <string>

#include "platform/shell/append_file.h"
#include "run/log_level.h"
#include "run/platform_services.h"
#include "run/user_interface.h"

namespace workbench {

class Workbench {
 public:
  Workbench(UserInterface& ui, PlatformServices& platform, Edition edition = Edition::Current)
      : ui_(ui), platform_(platform), edition_(edition) {}
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  UserInterface& ui() { return ui_; }
  PlatformServices& platform() { return platform_; }
  platform::FileSystem& files() { return platform_.files; }
  platform::Clock& clock() { return platform_.clock; }
  Edition edition() const { return edition_; }

  // The state of the run; all empty at start, set by a successful step 1.
  std::string 门店名称;
  std::string 盘点文件夹名;
  std::string 主文件夹路径;  // "D:\" + 盘点文件夹名, no trailing backslash
  std::string 日志文件路径;
  // Whether the log list is bound (by 初始化日志系统); before that entries reach only the
  // file and the status line.
  bool 日志列表已绑定 = false;

  // The run log (run_log.cpp).
  void 初始化日志系统();
  // Never fails towards the caller.
  void 写入日志(LogLevel level, const std::string& message);
  void 写入日志文件(const std::string& line);
  void 清空日志显示();
  void 导出日志文件();

  // The program's own folder (host form): where the log lives before step 1.
  std::string 程序文件夹() const;

 private:
  UserInterface& ui_;
  PlatformServices& platform_;
  Edition edition_;
  platform::AppendFile logFile_{platform_.files};
};

}  // namespace workbench
