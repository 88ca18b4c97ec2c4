/*
 * Click handling that needs no widget: logging the store choice, turning an unbuilt step into a
 * warning box, logging exceptions that escape a step, and wording the box shown when nothing can
 * open a file, page or folder.
 */
#include "app/window_actions.h"

#include "app/layout/window_layout.h"
#include "workspace/preset_stores.h"

namespace app {

using workbench::LogLevel;

bool logStoreChoice(workbench::Workbench& run, const std::string& entry) {
  if (entry == workspace::kCustomStoreEntry) {
    run.写入日志(LogLevel::Info, "选择自定义门店名称，启用输入框");
    return true;
  }
  run.写入日志(LogLevel::Info, "选择预设门店: " + entry);
  return false;
}

const StepEntry* stepOrNotBuiltBox(const StepEntry* step, int number,
                                   workbench::UserInterface& ui) {
  // A registered step with an empty run function also counts as not built.
  if (step != nullptr && step->run) return step;
  ui.messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, "",
                stepNotBuiltMessage(number));
  return nullptr;
}

void runStepLoggingEscapes(const StepEntry& step, workbench::Workbench& run) {
  try {
    step.run(run);
  } catch (const std::exception& error) {
    // Only exceptions derived from std::exception are caught here; anything else propagates.
    run.写入日志(LogLevel::Error, step.name + "失败: " + error.what());
  }
}

void reportNothingToOpen(workbench::UserInterface& ui, OpenedThing thing,
                         const std::string& where) {
  const auto box = [&](const char* title, const char* text) {
    // `where` follows the text's closing line break, so the path stands on a line of its own.
    ui.messageBox(workbench::MessageIcon::Warning, workbench::MessageButtons::Ok, title,
                  text + where);
  };
  switch (thing) {
    case OpenedThing::File:
      box("无法打开文件", "无法打开文件，系统中没有可以打开它的程序。\r\n请手动打开以下文件：\r\n");
      break;
    case OpenedThing::WebPage:
      box("无法打开网页",
          "无法打开网页，系统中没有可用的浏览器。\r\n请在浏览器中手动打开以下地址：\r\n");
      break;
    case OpenedThing::Folder:
      box("无法打开文件夹",
          "无法打开文件夹，系统中没有可用的文件管理器。\r\n请手动打开以下位置：\r\n");
      break;
  }
}

}  // namespace app
