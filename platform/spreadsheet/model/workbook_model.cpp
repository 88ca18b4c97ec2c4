/*
 * Looks up, adds and resizes the workbook's sheets. setFormat and addSheet both size grids from
 * maxRows and maxCols of the current format. findSheet matches names without regard to case
 * through foldCase, and the const overload delegates to the non-const search, which changes
 * nothing.
 */
#include "platform/spreadsheet/model/workbook_model.h"

#include "platform/spreadsheet/model/text_case.h"

namespace spreadsheet {
namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  // An exact match returns before either name is folded; non-ASCII names would otherwise go
  // through ICU.
  return a == b || foldCase(a) == foldCase(b);
}

}  // namespace

void WorkbookModel::setFormat(FileFormat format) {
  format_ = format;
  for (auto& sheet : sheets_) sheet->setGridSize(maxRows(), maxCols());
}

SheetModel* WorkbookModel::findSheet(const std::string& name) {
  for (auto& sheet : sheets_) {
    if (sameNameIgnoringCase(sheet->name(), name)) return sheet.get();
  }
  return nullptr;
}

const SheetModel* WorkbookModel::findSheet(const std::string& name) const {
  return const_cast<WorkbookModel*>(this)->findSheet(name);
}

SheetModel& WorkbookModel::addSheet(std::string name) {
  sheets_.push_back(std::make_unique<SheetModel>(std::move(name), maxRows(), maxCols()));
  return *sheets_.back();
}

}  // namespace spreadsheet
