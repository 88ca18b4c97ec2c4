#pragma once
// What every Win32 form of a shell service needs: the program's UTF-8 text as the UTF-16 the
// W functions take, paths in their long form, and Win32 errors in the program's words.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

// The path as CreateFileW and the others take it: absolute, with "\\?\" (or "\\?\UNC\") in
// front, so names longer than MAX_PATH work.
std::wstring longPathOf(const std::filesystem::path& path);

// "没有访问权限", "文件正被使用", ... for a GetLastError() value; "系统错误 N" otherwise.
std::string errorCause(DWORD error);
// The runtime's error number (platform/error.h) for a GetLastError() value.
int errorNumberFor(DWORD error);
// The C runtime's errno for a GetLastError() value (for callers that report errno).
int errnoFor(DWORD error);

}  // namespace platform::win32
