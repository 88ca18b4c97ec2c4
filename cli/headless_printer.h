#pragma once
// Printing for the headless runner. Qt's printing lives in the program's Qt module, loaded
// on the first job, so a run that prints nothing starts without the display libraries.

#include <memory>
#include <string>

#include "platform/spreadsheet/api/print_service.h"

namespace cli {

// What the Qt module hands out: its print service together with the application object
// printing needs (on Qt's offscreen platform when there is no display).
class HeadlessPrinter : public spreadsheet::PrintService {
 public:
  // The PDF file of the last job when it went into a PDF folder, else empty.
  virtual std::string lastOutputFile() const = 0;
};

// Loads the Qt module on the first job and passes every job on to its printer. Throws
// platform::Error (error_number::kPrinterError) when the module cannot be loaded.
class OnDemandPrinter : public spreadsheet::PrintService {
 public:
  void printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                  const std::string& jobName) override;
  std::string lastOutputFile() const;

 private:
  std::unique_ptr<HeadlessPrinter> printer_;
};

}  // namespace cli
