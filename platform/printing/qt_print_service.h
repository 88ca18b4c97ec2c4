#pragma once
// PrintOut on the default printer (or into PDF files, see print_job.h), one copy.

#include <functional>

#include "platform/printing/print_job.h"
#include "platform/spreadsheet/api/print_service.h"

namespace printing {

class QtPrintService : public spreadsheet::PrintService {
 public:
  using DestinationSource = std::function<PrintDestination()>;
  // The destination is asked for anew for every job.
  explicit QtPrintService(DestinationSource destination = &PrintDestination::fromEnvironment);

  // Throws platform::Error: error_number::kPrinterError when no printer can be reached or the job
  // fails, 1004 when the sheet has nothing to print. Needs a QGuiApplication (fonts).
  void printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                  const std::string& jobName) override;

  // The PDF file of the last job, when it went into a PDF folder.
  const QString& lastOutputFile() const { return lastOutputFile_; }

 private:
  DestinationSource destination_;
  QString lastOutputFile_;
};

// Paints every page of `printout` into `job` (the first page is already open).
void printPages(const class SheetPrintout& printout, PrintJob& job);

}  // namespace printing
