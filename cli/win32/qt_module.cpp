#include "cli/qt_module.h"
#include "cli/headless_printer.h"
#include "platform/error.h"

namespace cli {
namespace {

// The Windows build has no Qt (Debian builds none for MinGW): its window is the native one
// (app/win32), and GDI printing is still to come. These say so instead of failing obscurely.
[[noreturn]] void failWithoutWindow() {
  throw platform::Error(platform::error_number::kFileNotFound,
                        "此 Windows 版本未带窗口；请使用命令行方式（--help）");
}

[[noreturn]] void failWithoutPrinting() {
  throw platform::Error(platform::error_number::kPrinterError, "此 Windows 版本尚无打印功能");
}

}  // namespace

void* qtModuleEntry(const char*) {
  failWithoutWindow();
}

int runWindow(int, char**, workbench::Edition) {
  failWithoutWindow();
}

void OnDemandPrinter::printSheet(const sheetapp::WorkbookView&, int, const std::string&) {
  failWithoutPrinting();
}

std::string OnDemandPrinter::lastOutputFile() const {
  return {};
}

}  // namespace cli
