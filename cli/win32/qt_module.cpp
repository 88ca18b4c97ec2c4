#include "cli/qt_module.h"
#include "cli/headless_printer.h"
#include "platform/error.h"

namespace cli {
namespace {

// The Windows build has no Qt (Debian builds none for MinGW): the native window and GDI
// printing come as their own front end. Until then these say so instead of failing obscurely.
[[noreturn]] void failWithoutWindow(int number) {
  throw platform::Error(number, "此 Windows 版本尚无窗口和打印功能；请使用命令行方式（--help）");
}

}  // namespace

void* qtModuleEntry(const char*) {
  failWithoutWindow(platform::error_number::kFileNotFound);
}

int runWindow(int, char**, workbench::Edition) {
  failWithoutWindow(platform::error_number::kFileNotFound);
}

void OnDemandPrinter::printSheet(const sheetapp::WorkbookView&, int, const std::string&) {
  failWithoutWindow(platform::error_number::kPrinterError);
}

std::string OnDemandPrinter::lastOutputFile() const {
  return {};
}

}  // namespace cli
