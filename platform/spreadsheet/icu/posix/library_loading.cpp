/*
 * Opens ICU's libraries with dlopen and finds symbols with dlsym. functions() keeps the result of
 * the first load that succeeds, using library names that end in the build's ICU version.
 */
#include <dlfcn.h>

#include "platform/spreadsheet/icu/library_loading.h"

namespace spreadsheet::icu {

namespace detail {

void* openLibrary(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) failLoad(library + "：" + dlerror());
  return handle;
}

void* findFunction(void* library, const char* name) {
  return dlsym(library, name);
}

}  // namespace detail

const Functions& functions() {
  static const Functions loaded =
      load("libicuuc.so." U_ICU_VERSION_SHORT, "libicui18n.so." U_ICU_VERSION_SHORT);
  return loaded;
}

}  // namespace spreadsheet::icu
