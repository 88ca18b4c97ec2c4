#pragma once
// A workbook read from a file to be shown and printed, owned by the caller (the sheet viewer).
// Opening recognises the content whatever the extension says (.xls, .xlsx, HTML table,
// SpreadsheetML 2003, delimited text), as Workbooks.Open does.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/spreadsheet/api/workbook_view.h"

namespace sheetapp {

class OpenedWorkbook {
 public:
  // Takes over a workbook the engine made (implicit, so the engine's tests can hand one over).
  OpenedWorkbook(spreadsheet::WorkbookModel&& book);  // NOLINT(google-explicit-constructor)
  OpenedWorkbook(OpenedWorkbook&&) noexcept;
  OpenedWorkbook& operator=(OpenedWorkbook&&) noexcept;
  ~OpenedWorkbook();

  // The workbook to read; valid while this object lives, also after it is moved.
  WorkbookView view() const;

 private:
  std::unique_ptr<spreadsheet::WorkbookModel> book_;
};

// Reads the workbook file at `hostPath`. Throws platform::Error (53 file not found, 70 file in
// use, 75 path/file access error, 76 path not found, 1004 unreadable content) whose text names
// the file by `displayName`, its Windows form.
OpenedWorkbook openWorkbookForViewing(const std::filesystem::path& hostPath,
                                      const std::string& displayName);

}  // namespace sheetapp
