#pragma once
// The main window's layout: every control but the step buttons (which the list of steps
// places), where it stands in twips and what it says. The Qt window and the native Windows
// window both build themselves from this one table.

#include <span>
#include <string>

#include "run/user_interface.h"

namespace app {

enum class ControlKind {
  Label,
  StatusLine,   // one line, a long text cut off with "…"
  EditionNote,  // a label wrapped onto its lines, whose caption depends on the edition
  ComboBox,     // editable drop-down
  TextBox,
  Frame,
  Button,
  ListBox,
};

// How a control follows the window when the user makes it larger than designed. Every
// control keeps its place; only the run log grows, so that long lines can be read.
enum class Growth {
  None,
  Wider,           // its right edge follows the window's
  WiderAndTaller,  // its right and bottom edges follow the window's
};

// One control of the window: where it stands, in twips relative to its container.
struct Control {
  const char* name;
  ControlKind kind;
  const char* container;  // nullptr: the window
  int left, top, width, height;
  const char* caption;  // design-time caption or text; nullptr for the edition note
  Growth growth = Growth::None;
};

inline constexpr const char* kMainWindowCaption = "澜禾-E店通盘点软件v1.0";
// The client area at the designed size, in twips.
inline constexpr int kClientWidthTwips = 7680, kClientHeightTwips = 10140;
// The status line while a close waits for the running step.
inline constexpr const char* kClosesAfterStep = "正在执行步骤，请稍候：步骤完成后窗口将自动关闭";
// The status line once the window has loaded.
inline constexpr const char* kReadyStatus = "请选择门店并点击生成按钮";

// The window from top to bottom, but for the step buttons. A control comes after the frame it
// stands on, so that it lies above it (and the keyboard focus moves in this order).
std::span<const Control> windowControls();

// The edition note's caption. A run of spaces ends its first line, so that the second
// sentence starts the label's second line.
std::string editionNoteCaption(workbench::Edition edition);

// The message of a button whose step is not built yet.
std::string stepNotBuiltMessage(int number);

}  // namespace app
