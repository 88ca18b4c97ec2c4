/*
 * Holds the main window's control table as a constant array, in the order the window makes its
 * controls, and builds the texts that depend on the edition or a step number.
 */
#include "app/layout/window_layout.h"

namespace app {

namespace {

constexpr const char* kWindow = nullptr;

// A control on a frame has coordinates relative to that frame. For example, Label2 stands 1200
// twips below Frame2's top edge, not below the window's. Only the run log frame and its two
// children set a growth. Every other entry keeps Growth::None.
constexpr Control kControls[] = {
    {"请选择门店", ControlKind::Label, kWindow, 360, 600, 1455, 375, "请选择门店："},
    {"门店选择", ControlKind::ComboBox, kWindow, 2040, 600, 2415, 300, "请选择门店"},
    {"自定义门店名称输入", ControlKind::TextBox, kWindow, 4800, 600, 2295, 270,
     "请输入自定义门店名称"},
    {"Frame1", ControlKind::Frame, kWindow, 120, 1080, 7455, 1935, "生成数据"},
    {"Label1", ControlKind::Label, "Frame1", 1200, 1440, 4815, 375,
     "★注意：此处3步骤为后面表格处理所必须依赖的文件"},
    {"Frame2", ControlKind::Frame, kWindow, 120, 3240, 7455, 1815, "表格处理"},
    {"Label2", ControlKind::EditionNote, "Frame2", 360, 1200, 6855, 375, nullptr},
    {"数据打包提示", ControlKind::Frame, kWindow, 120, 5280, 7455, 1935, "打包数据"},
    {"软件说明", ControlKind::Button, kWindow, 2760, 5760, 1935, 735, "软件说明"},
    {"盘点步骤", ControlKind::Button, "数据打包提示", 5040, 480, 1935, 735, "盘点步骤"},
    {"运行日志", ControlKind::Frame, kWindow, 120, 7440, 7455, 2535, "运行日志",
     Growth::WiderAndTaller},
    {"StatusLabel", ControlKind::StatusLine, "运行日志", 960, 360, 5415, 375, "日志记录显示",
     Growth::Wider},
    {"运行日志记录显示", ControlKind::ListBox, "运行日志", 120, 840, 7215, 1500, nullptr,
     Growth::WiderAndTaller},
};

}  // namespace

std::span<const Control> windowControls() {
  return kControls;
}

std::string editionNoteCaption(workbench::Edition edition) {
  // The two editions word the first sentence differently.
  const char* first =
      edition == workbench::Edition::Early
          ? "★注意：第4步/第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量"
          : "★注意：第4步———第5步如果现场初盘数量保证100%正确，可以不用现场复盘找数量";
  // The 25 spaces push the second sentence past the label's width, so wrapping starts it on a new
  // line. A shorter run can leave it on the first line.
  return std::string(first) + std::string(25, ' ') + "或者只对差异数量较大的进行查找";
}

std::string stepNotBuiltMessage(int number) {
  // For example, number 8 gives the message with "8" between its first two characters.
  return "第" + std::to_string(number) + "步的功能尚未提供。";
}

}  // namespace app
