#include "platform/shell/program_folder.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {

std::filesystem::path programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);  // a long name was cut: ask again with more room
  }
}

}  // namespace platform
