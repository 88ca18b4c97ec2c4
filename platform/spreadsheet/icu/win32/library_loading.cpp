#include <unicode/putil.h>
#include <windows.h>

#include <string>

#include "platform/shell/program_folder.h"
#include "platform/shell/utf8_path.h"
#include "platform/spreadsheet/icu/library_loading.h"

namespace spreadsheet::icu {
namespace detail {

// By full path, so only the program's own copy is taken, never one elsewhere on PATH.
void* openLibrary(const std::string& library) {
  const auto file = platform::pathFromUtf8(library);
  HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) failLoad(library + "：Windows 错误 " + std::to_string(::GetLastError()));
  return reinterpret_cast<void*>(module);
}

void* findFunction(void* library, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace detail

// ICU is told where its data file is before anything else asks it for data: beside the
// program, where the program folder has icudt<version>l.dat.
const Functions& functions() {
  static const Functions loaded = [] {
    const auto folder = platform::programFolder();
    const std::string common = platform::utf8Of(folder / ("icuuc" U_ICU_VERSION_SHORT ".dll"));
    Functions f = load(common, platform::utf8Of(folder / ("icuin" U_ICU_VERSION_SHORT ".dll")));
    void* uc = detail::openLibrary(common);
    const auto setDataDirectory = reinterpret_cast<decltype(&::u_setDataDirectory)>(
        detail::findFunction(uc, STW_ICU_SYMBOL(u_setDataDirectory)));
    if (!setDataDirectory) detail::failLoad("缺少函数 u_setDataDirectory");
    setDataDirectory(platform::utf8Of(folder).c_str());
    return f;
  }();
  return loaded;
}

}  // namespace spreadsheet::icu
