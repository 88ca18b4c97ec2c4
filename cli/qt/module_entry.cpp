// The entry points of the program's Qt module (see cli/qt_module.h): the main window, and
// the headless runner's printing. The module takes the engine and the steps from the
// program that loads it.

#include <QGuiApplication>
#include <memory>

#include "app/gui/gui_main.h"
#include "cli/headless_printer.h"
#include "cli/qt/headless_qt.h"
#include "platform/printing/qt_print_service.h"

namespace {

class QtHeadlessPrinter : public cli::HeadlessPrinter {
 public:
  QtHeadlessPrinter() : application_(cli::startHeadlessQt("stocktake-workbench")) {}

  void printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                  const std::string& jobName) override {
    printer_.printSheet(book, sheetIndex, jobName);
  }
  std::string lastOutputFile() const override { return printer_.lastOutputFile().toStdString(); }

 private:
  std::unique_ptr<QGuiApplication> application_;  // outlives the print service
  printing::QtPrintService printer_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int stw_run_window(int argc, char** argv,
                                                                     int edition) {
  return gui::runGui(argc, argv, static_cast<workbench::Edition>(edition));
}

extern "C" __attribute__((visibility("default"))) cli::HeadlessPrinter*
stw_start_headless_printer() {
  return new QtHeadlessPrinter;
}
