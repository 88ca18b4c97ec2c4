#pragma once
// How the engine's PrintOut reaches a printer. The printing layer (Qt) implements it; an
// Application without one raises a clear error on PrintOut.

#include <string>

#include "platform/spreadsheet/api/workbook_view.h"

namespace spreadsheet {

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Prints one sheet by its page set-up on the default printer, one copy. `jobName` names
  // the print job (the workbook's file name). Throws platform::Error when no printer can be
  // reached or printing fails.
  virtual void printSheet(const sheetapp::WorkbookView& book, int sheetIndex,
                          const std::string& jobName) = 0;
};

}  // namespace spreadsheet
