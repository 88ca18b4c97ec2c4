#pragma once
// The spreadsheet instance of one run of a step and the workbooks the step opened in it. The
// guard starts the instance the way every step does (hidden, no alerts, the log entry) and
// ends it the step's way on every path: when the step ends it explicitly, when it returns
// early, when a failure unwinds past it. Only a step that hands the saved sheet to the user
// keeps the instance from being ended.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/api/sheet_application.h"

namespace workbench {
class Workbench;
}

namespace steps {

// What ending the instance does.
enum class 实例收尾 {
  关闭并退出,      // every workbook the step opened closed unsaved, then the instance quit
  恢复设置后释放,  // alerts, repainting and automatic calculation back on, then released as it
                   // stands: whatever is open in it is not closed first
};

struct 实例选项 {
  bool 关闭屏幕更新 = true;  // no repainting while the step works
  bool 手动计算 = false;     // no recalculation while the inputs are opened
  实例收尾 收尾 = 实例收尾::关闭并退出;
  // Runs after the instance is gone, on the same paths (a step's own closing log entries).
  std::function<void()> 收尾之后;
};

class Excel实例守卫 {
 public:
  Excel实例守卫(workbench::Workbench& run, 实例选项 options = {});
  // Ends the instance as the options say once it was started, unless it was ended already
  // or handed to the user.
  ~Excel实例守卫();
  Excel实例守卫(const Excel实例守卫&) = delete;
  Excel实例守卫& operator=(const Excel实例守卫&) = delete;

  // Starts the hidden instance and logs "Excel应用程序对象创建成功". Once called, the end
  // runs even when starting failed.
  sheetapp::Application& 启动();
  // The started instance.
  sheetapp::Application& excel() { return *excel_; }

  // Opens a workbook in the instance; the end closes it unsaved if it is still open then.
  sheetapp::Workbook& 打开(const std::string& path, bool updateLinks = false,
                           bool readOnly = false);
  // Closes a workbook the guard opened without saving, now.
  void 关闭(sheetapp::Workbook& book);

  // The instance outlives the step, visible and with its settings back on, with what is open
  // in it: nothing is closed or quit, and the end does nothing more.
  void 交给用户();
  // Ends the instance now, as the options say, whether or not it was started (the clean-up
  // of a failure path runs all the same); failures on the way are ignored. Only the first
  // call does anything.
  void 结束();

 private:
  void 关闭并退出();
  void 恢复设置();

  workbench::Workbench& run_;
  实例选项 options_;
  std::unique_ptr<sheetapp::Application> excel_;
  std::vector<sheetapp::Workbook*> opened_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace steps
