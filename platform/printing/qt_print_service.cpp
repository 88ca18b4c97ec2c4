/*
 * Prints one sheet. It checks that a GUI application exists and that the sheet index is valid,
 * lays the sheet out into pages, opens a job on the destination asked for anew, paints every page
 * and finishes. The PDF path of a successful job is kept afterwards.
 */
#include "platform/printing/qt_print_service.h"

#include <QGuiApplication>

#include "platform/error.h"
#include "platform/printing/sheet_printout.h"

namespace printing {

QtPrintService::QtPrintService(DestinationSource destination)
    : destination_(std::move(destination)) {}

void QtPrintService::printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                                const std::string& jobName) {
  // Fonts need a QGuiApplication; a bare core application, or none at all, fails before any job
  // opens.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    throw platform::Error(platform::error_number::kPrinterError,
                          "打印机错误：打印需要图形界面环境（未创建应用程序窗口系统）");
  }
  if (sheetIndex < 0 || sheetIndex >= book.sheetCount()) {
    throw platform::Error(platform::error_number::kSubscriptOutOfRange,
                          "下标越界：没有要打印的工作表");
  }
  const QString name = QString::fromStdString(jobName);
  const SheetPrintout printout(book, sheetIndex, name);
  // An empty sheet is refused before a job exists, so no empty PDF or printer job is started.
  if (printout.pageCount() == 0) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "工作表“" + book.sheet(sheetIndex).name() + "”中没有可打印的内容");
  }
  PrintJob job(destination_(), name, printout.pageLayout());
  printPages(printout, job);
  job.finish();
  // This is set only after finish succeeds, so a failed job leaves the previous value.
  lastOutputFile_ = job.outputFile();
}

// The constructor of PrintJob opened page 0, so newPage is called only from the second page on,
// each time with the same layout.
void printPages(const SheetPrintout& printout, PrintJob& job) {
  for (int page = 0; page < printout.pageCount(); ++page) {
    if (page > 0) job.newPage(printout.pageLayout());
    printout.paintPage(job.painter(), page);
  }
}

}  // namespace printing
