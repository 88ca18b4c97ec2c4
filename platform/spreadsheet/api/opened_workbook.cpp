/*
 * Keeps a workbook read for viewing on the heap, so moving an OpenedWorkbook moves only the
 * pointer and views taken before the move still reach the same model.
 */
#include "platform/spreadsheet/api/opened_workbook.h"

#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace sheetapp {

OpenedWorkbook::OpenedWorkbook(spreadsheet::WorkbookModel&& book)
    : book_(std::make_unique<spreadsheet::WorkbookModel>(std::move(book))) {}

OpenedWorkbook::OpenedWorkbook(OpenedWorkbook&&) noexcept = default;
OpenedWorkbook& OpenedWorkbook::operator=(OpenedWorkbook&&) noexcept = default;
OpenedWorkbook::~OpenedWorkbook() = default;

WorkbookView OpenedWorkbook::view() const {
  return WorkbookView(*book_);
}

OpenedWorkbook openWorkbookForViewing(const std::filesystem::path& hostPath,
                                      const std::string& displayName) {
  // Reads through the same openWorkbookFile as Workbooks::Open, but without its refusal of a
  // workbook with no sheets or its cutting of overlong texts.
  return OpenedWorkbook(spreadsheet::openWorkbookFile(hostPath, displayName));
}

}  // namespace sheetapp
