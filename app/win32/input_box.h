#pragma once
// The input box: a prompt, a text box with a proposed text, OK and Cancel.

#include <windows.h>

#include <optional>
#include <string>

namespace win32ui {

// The text entered, or nothing on Cancel. Modal to `owner`.
std::optional<std::wstring> askForText(HWND owner, const std::wstring& title,
                                       const std::wstring& prompt, const std::wstring& proposed);

}  // namespace win32ui
