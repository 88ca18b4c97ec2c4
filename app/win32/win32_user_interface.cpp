/*
 * Implements the workbench's user interface over the main window's native controls: message and
 * input boxes, the status line, the log list, the store fields and opening files and pages through
 * the shell. Boxes are owned by the active window while it is enabled, else by the main window.
 * Log lines repaint the window at most once per interval without taking input, while
 * yieldToEventLoop runs every pending message. Windows-form paths go through the drive map before
 * ShellExecuteW opens them.
 */
#include "app/win32/win32_user_interface.h"

#include <shellapi.h>

#include "app/win32/input_box.h"
#include "app/win32/message_loop.h"
#include "app/window_actions.h"
#include "platform/error.h"
#include "platform/shell/win32/wide_text.h"

namespace win32ui {

namespace {

using platform::win32::utf8Of;
using platform::win32::wideOf;

// The shortest time between two repaints set off by log lines, so about five a second at most.
constexpr ULONGLONG kRepaintIntervalMs = 200;

UINT iconFlag(workbench::MessageIcon icon) {
  switch (icon) {
    case workbench::MessageIcon::Information:
      return MB_ICONINFORMATION;
    case workbench::MessageIcon::Warning:
      return MB_ICONWARNING;
    case workbench::MessageIcon::Error:
      return MB_ICONERROR;
    case workbench::MessageIcon::Question:
      return MB_ICONQUESTION;
  }
  // An icon value outside the switch adds no icon flag.
  return 0;
}

UINT buttonsFlag(workbench::MessageButtons buttons) {
  switch (buttons) {
    case workbench::MessageButtons::Ok:
      return MB_OK;
    case workbench::MessageButtons::YesNo:
      return MB_YESNO;
    case workbench::MessageButtons::YesNoCancel:
      return MB_YESNOCANCEL;
  }
  return MB_OK;
}

UINT defaultButtonFlag(workbench::MessageButtons buttons,
                       workbench::MessageDefaultButton position) {
  // The position becomes the answer standing there, then that answer's slot: No is the second
  // button, Cancel the third, anything else the first.
  switch (workbench::answerAt(buttons, position)) {
    case workbench::MessageAnswer::No:
      return MB_DEFBUTTON2;
    case workbench::MessageAnswer::Cancel:
      return MB_DEFBUTTON3;
    default:
      return MB_DEFBUTTON1;
  }
}

workbench::MessageAnswer answerOf(int result) {
  switch (result) {
    case IDYES:
      return workbench::MessageAnswer::Yes;
    case IDNO:
      return workbench::MessageAnswer::No;
    case IDCANCEL:
      return workbench::MessageAnswer::Cancel;
    default:
      // Any result other than Yes, No or Cancel, IDOK included, counts as Ok.
      return workbench::MessageAnswer::Ok;
  }
}

std::string textOf(HWND control) {
  // One more character for the terminator; the string is then cut to the count GetWindowTextW
  // actually copied, which is zero when it fails.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return utf8Of(text);
}

bool isWebAddress(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

}  // namespace

Win32UserInterface::Win32UserInterface(UserInterfaceControls controls,
                                       const platform::DriveMap& drives,
                                       std::string applicationTitle)
    : controls_(controls), drives_(drives), applicationTitle_(std::move(applicationTitle)) {}

HWND Win32UserInterface::dialogOwner() const {
  HWND active = GetActiveWindow();
  if (active != nullptr && IsWindowEnabled(active)) return active;
  return controls_.window;
}

std::wstring Win32UserInterface::shownTitle(const std::string& title) const {
  return wideOf(title.empty() ? applicationTitle_ : title);
}

workbench::MessageAnswer Win32UserInterface::messageBox(
    workbench::MessageIcon icon, workbench::MessageButtons buttons,
    workbench::MessageDefaultButton defaultButton, const std::string& title,
    const std::string& text) {
  controls_.logList->show();  // the log up to the question
  // MessageBoxW runs its own modal loop, so the window keeps handling paint while the question
  // waits.
  const int result = MessageBoxW(
      dialogOwner(), wideOf(text).c_str(), shownTitle(title).c_str(),
      iconFlag(icon) | buttonsFlag(buttons) | defaultButtonFlag(buttons, defaultButton));
  return answerOf(result);
}

std::string Win32UserInterface::inputBox(const std::string& prompt, const std::string& title,
                                         const std::string& proposed) {
  controls_.logList->show();
  const auto entered =
      askForText(dialogOwner(), shownTitle(title), wideOf(prompt), wideOf(proposed));
  // No text back from askForText gives an empty string, which the caller cannot tell apart from an
  // empty entry.
  return entered ? utf8Of(*entered) : std::string();
}

void Win32UserInterface::setStatus(const std::string& text, workbench::StatusColor color) {
  // The colour is kept for the main window's WM_CTLCOLORSTATIC handling; invalidating with erase
  // makes the label repaint in it.
  statusColor_ = RGB(color.r, color.g, color.b);
  SetWindowTextW(controls_.status, wideOf(text).c_str());
  InvalidateRect(controls_.status, nullptr, TRUE);
}

void Win32UserInterface::appendLogLine(const std::string& line) {
  controls_.logList->append(line);
  // A long step yields only between its stages; its log entries keep the window painted
  // meanwhile a few times a second, the list showing the newest. Clicks and keys wait for the
  // step's own yields.
  const ULONGLONG now = GetTickCount64();
  // For example, lines at 0, 150 and 210 ms after a repaint: only the one at 210 repaints, and the
  // next one is due 200 ms after that.
  if (now - lastRepaint_ >= kRepaintIntervalMs) {
    controls_.logList->show();
    repaintPending(controls_.window);
    lastRepaint_ = now;
  }
}

void Win32UserInterface::clearLogLines() {
  controls_.logList->clear();
}

void Win32UserInterface::yieldToEventLoop() {
  controls_.logList->show();
  // Unlike the repaint in appendLogLine, this dispatches clicks and keys too, so a step's yield is
  // where user input runs.
  handlePendingMessages();
}

std::string Win32UserInterface::storeComboText() {
  return textOf(controls_.storeCombo);
}

std::string Win32UserInterface::customStoreNameText() {
  return textOf(controls_.customStoreName);
}

void Win32UserInterface::focusCustomStoreName() {
  SetFocus(controls_.customStoreName);
}

bool Win32UserInterface::openWithShell(const std::wstring& target) const {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(controls_.window, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 on success and an error code of 32 or less otherwise.
  return result > 32;
}

void Win32UserInterface::showWorkbook(const std::string& windowsPath) {
  std::wstring host;
  try {
    host = drives_.toHost(windowsPath).wstring();
  } catch (const platform::Error&) {
    return;  // a path the drive map refuses names nothing that could be shown
  }
  // As the spreadsheet application stayed open with the file: the program Windows has for it.
  if (!openWithShell(host)) {
    app::reportNothingToOpen(*this, app::OpenedThing::File, windowsPath);
  }
}

void Win32UserInterface::openUrl(const std::string& url) {
  if (isWebAddress(url)) {
    if (!openWithShell(wideOf(url))) {
      app::reportNothingToOpen(*this, app::OpenedThing::WebPage, url);
    }
    return;
  }
  // Anything else is a folder or file in its Windows form.
  bool opened = false;
  try {
    // A path the drive map refuses leaves opened false and is reported like one the shell could
    // not open.
    opened = openWithShell(drives_.toHost(url).wstring());
  } catch (const platform::Error&) {
  }
  if (!opened) {
    app::reportNothingToOpen(*this, app::OpenedThing::Folder, url);
  }
}

}  // namespace win32ui
