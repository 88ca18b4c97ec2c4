/*
 * Resolves each ICU C function the engine uses from the common and the internationalisation
 * library by its versioned symbol name. It stops with a platform::Error of kind kDllLoad as soon
 * as a library cannot be opened or a symbol is missing.
 */
#include "platform/spreadsheet/icu/icu_library.h"

#include "platform/error.h"
#include "platform/spreadsheet/icu/library_loading.h"

namespace spreadsheet::icu {
namespace detail {

void failLoad(const std::string& what) {
  throw platform::Error(platform::error_number::kDllLoad,
                        "无法加载 Unicode 组件 ICU（" + what +
                            "），排序、字符宽度和代码页转换无法使用；请安装 ICU " +
                            U_ICU_VERSION_SHORT + " 版");
}

}  // namespace detail

namespace {

// Function is deduced from the Functions field, so each symbol is cast to exactly that field's
// pointer type.
template <typename Function>
void resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(detail::findFunction(library, name));
  if (!function) detail::failLoad(std::string("缺少函数 ") + name);
}

}  // namespace

Functions load(const std::string& commonLibrary, const std::string& i18nLibrary) {
  void* uc = detail::openLibrary(commonLibrary);
  void* i18n = detail::openLibrary(i18nLibrary);
  // f{} starts every pointer as null; each of the twelve resolve calls either fills its field or
  // throws, so a returned Functions has no null pointer.
  Functions f{};
  // The u_ and ucnv_ functions come from the common library, the ucol_ ones from the
  // internationalisation library.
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

}  // namespace spreadsheet::icu
