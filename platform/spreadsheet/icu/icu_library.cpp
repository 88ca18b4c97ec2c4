#include "platform/spreadsheet/icu/icu_library.h"

#include <dlfcn.h>

#include "platform/error.h"

// The name a function has in the library: the headers define ucol_open as ucol_open_72.
#define STW_ICU_SYMBOL_TEXT(name) #name
#define STW_ICU_SYMBOL(name) STW_ICU_SYMBOL_TEXT(name)

namespace spreadsheet::icu {
namespace {

[[noreturn]] void failLoad(const std::string& what) {
  throw platform::Error(platform::error_number::kDllLoad,
                        "无法加载 Unicode 组件 ICU（" + what +
                            "），排序、字符宽度和代码页转换无法使用；请安装 ICU " +
                            U_ICU_VERSION_SHORT + " 版");
}

void* open(const std::string& library) {
  // Never closed: the functions stay in use until the program ends.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) failLoad(library + "：" + dlerror());
  return handle;
}

template <typename Function>
void resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) failLoad(std::string("缺少函数 ") + name);
}

}  // namespace

Functions load(const std::string& commonLibrary, const std::string& i18nLibrary) {
  void* uc = open(commonLibrary);
  void* i18n = open(i18nLibrary);
  Functions f{};
  resolve(uc, STW_ICU_SYMBOL(u_errorName), f.errorName);
  resolve(uc, STW_ICU_SYMBOL(u_getIntPropertyValue), f.getIntPropertyValue);
  resolve(uc, STW_ICU_SYMBOL(u_strFoldCase), f.strFoldCase);
  resolve(uc, STW_ICU_SYMBOL(ucnv_open), f.converterOpen);
  resolve(uc, STW_ICU_SYMBOL(ucnv_close), f.converterClose);
  resolve(uc, STW_ICU_SYMBOL(ucnv_convert), f.convert);
  resolve(uc, STW_ICU_SYMBOL(ucnv_toUChars), f.converterToUChars);
  resolve(i18n, STW_ICU_SYMBOL(ucol_open), f.collatorOpen);
  resolve(i18n, STW_ICU_SYMBOL(ucol_close), f.collatorClose);
  resolve(i18n, STW_ICU_SYMBOL(ucol_setReorderCodes), f.collatorSetReorderCodes);
  resolve(i18n, STW_ICU_SYMBOL(ucol_setAttribute), f.collatorSetAttribute);
  resolve(i18n, STW_ICU_SYMBOL(ucol_getSortKey), f.collatorGetSortKey);
  return f;
}

const Functions& functions() {
  static const Functions loaded =
      load("libicuuc.so." U_ICU_VERSION_SHORT, "libicui18n.so." U_ICU_VERSION_SHORT);
  return loaded;
}

}  // namespace spreadsheet::icu
