#pragma once
// What a step may ask of the person in front of the program. The Qt window implements it;
// tests and the headless runner implement it with scripted answers that record every box.
// Steps never touch widgets: they reach the user only through this seam.

#include <cstdint>
#include <string>

namespace workbench {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// The button that Enter presses, counted from the left (Yes, No, Cancel). Boxes default to
// the first, as Windows does; a question whose first answer loses work defaults to another.
enum class MessageDefaultButton { First, Second, Third };

// The answer of the button at `position` among `buttons`; a position past the last button
// names the last.
constexpr MessageAnswer answerAt(MessageButtons buttons, MessageDefaultButton position) {
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (position == MessageDefaultButton::First) return MessageAnswer::Yes;
  if (position == MessageDefaultButton::Third && buttons == MessageButtons::YesNoCancel) {
    return MessageAnswer::Cancel;
  }
  return MessageAnswer::No;
}

struct StatusColor {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const StatusColor&) const = default;
};
inline constexpr StatusColor kStatusBlue{0, 0, 255};
inline constexpr StatusColor kStatusGreen{0, 255, 0};
inline constexpr StatusColor kStatusRed{255, 0, 0};

// The two editions built from the same sources.
enum class Edition { Current, Early };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // Lines of `text` are joined by "\r\n". An empty title shows the application title.
  virtual MessageAnswer messageBox(MessageIcon icon, MessageButtons buttons,
                                   MessageDefaultButton defaultButton, const std::string& title,
                                   const std::string& text) = 0;
  // A box whose default is its first button.
  MessageAnswer messageBox(MessageIcon icon, MessageButtons buttons, const std::string& title,
                           const std::string& text) {
    return messageBox(icon, buttons, MessageDefaultButton::First, title, text);
  }
  // The text entered; empty on Cancel.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& proposed) = 0;

  // The status line above the log list.
  virtual void setStatus(const std::string& text, StatusColor color) = 0;
  // The log list: add a line and select it (so the list scrolls to it); clear all lines.
  virtual void appendLogLine(const std::string& line) = 0;
  virtual void clearLogLines() = 0;

  // Lets the window repaint and take clicks between stages of a step.
  virtual void yieldToEventLoop() = 0;

  // The store choice as step 1 reads it: the combo box text and the custom-name box text.
  virtual std::string storeComboText() = 0;
  virtual std::string customStoreNameText() = 0;
  virtual void focusCustomStoreName() = 0;

  // Hands a saved workbook to the user (the sheet viewer; headless: "[open] PATH").
  // `windowsPath` is the path in the form the program shows ("D:\...").
  virtual void showWorkbook(const std::string& windowsPath) = 0;
  // Opens a web address or a folder with the desktop's opener.
  virtual void openUrl(const std::string& url) = 0;
};

}  // namespace workbench
