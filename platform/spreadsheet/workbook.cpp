/*
 * Keeps the workbook's sheets in order and finds them by name regardless of case. Each sheet's
 * grid size follows the file format's row and column limits.
 */
#include "platform/spreadsheet/workbook.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace spreadsheet {
namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  icu::UnicodeString ua = icu::UnicodeString::fromUTF8(a);
  icu::UnicodeString ub = icu::UnicodeString::fromUTF8(b);
  // Compares after Unicode case folding, so non-ASCII letters match across case as well as ASCII
  // ones.
  return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

}  // namespace

void Workbook::setFormat(FileFormat format) {
  format_ = format;
  // Existing sheets take the new limits here; sheets added later get them in addSheet.
  for (auto& sheet : sheets_) sheet->setGridSize(maxRows(), maxCols());
}

Worksheet* Workbook::findSheet(const std::string& name) {
  for (auto& sheet : sheets_) {
    if (sameNameIgnoringCase(sheet->name(), name)) return sheet.get();
  }
  // The first sheet in order whose name matches wins; no match gives nullptr.
  return nullptr;
}

const Worksheet* Workbook::findSheet(const std::string& name) const {
  return const_cast<Workbook*>(this)->findSheet(name);
}

Worksheet& Workbook::addSheet(std::string name) {
  sheets_.push_back(std::make_unique<Worksheet>(std::move(name), maxRows(), maxCols()));
  return *sheets_.back();
}

void Workbook::removeSheet(int index) {
  sheets_.erase(sheets_.begin() + index);
  // index must name an existing sheet. If the active index now lies past the end, it falls back to
  // the first sheet: with three sheets and sheet 2 active, removing any sheet resets it to 0.
  if (activeSheet_ >= static_cast<int>(sheets_.size())) activeSheet_ = 0;
}

}  // namespace spreadsheet
