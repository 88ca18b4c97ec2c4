#include "platform/shell/system_code_page.h"

namespace platform {

// The programs the workbench starts run in a UTF-8 locale (LC_ALL=C.UTF-8).
std::optional<std::string> inSystemCodePage(std::string_view utf8) {
  return std::string(utf8);
}

}  // namespace platform
