/*
 * Refuses every print request by throwing platform::Error with the printer error number, whatever
 * lines or job name are passed.
 */
#include "app/win32/manual_printing.h"

#include "platform/error.h"

namespace win32ui {

void printManual(const std::vector<std::string>&, const std::string&) {
  throw platform::Error(platform::error_number::kPrinterError, "此 Windows 版本尚无打印功能");
}

}  // namespace win32ui
