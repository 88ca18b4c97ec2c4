/*
 * Implements the sort object and the worksheet's references: cells, ranges, rows, columns, used
 * range, row deletion, page setup and printing. A Worksheet keeps pointers to its workbook and
 * sheet model, and nearly every call first goes through the workbook's model access, which raises
 * once the workbook is closed. SortFields and SortObject fill a sort state they share through
 * state_; Apply checks it and turns it into keys and options for sortRows. Reference arguments are
 * checked against the sheet's maxRows and maxCols, and bad ones raise the application-defined
 * error rather than a standard exception.
 */
#include "platform/spreadsheet/api/sheet_worksheet.h"

#include <stdexcept>

#include "platform/error.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/model/utf8.h"
#include "platform/spreadsheet/semantics/row_sort.h"

namespace sheetapp {
namespace {

using detail::Access;
using spreadsheet::CellRange;

[[noreturn]] void refuse(const std::string& what) {
  throw platform::Error(platform::error_number::kApplicationDefined, what);
}

const char* kBadReference = "应用程序定义或对象定义的错误";

}  // namespace

// --- Sort ----------------------------------------------------------------------------------

void SortFields::Add(const Range& key, XlSortOn sortOn, XlSortOrder order) {
  if (sortOn != XlSortOn::xlSortOnValues) refuse("只能按数值排序");
  if (order != XlSortOrder::xlAscending && order != XlSortOrder::xlDescending) {
    refuse("排序次序无效");
  }
  // Only the key's column is kept; whether it lies inside the sort range is checked later, in
  // Apply.
  state_->fields.push_back({key.Column(), order == XlSortOrder::xlDescending});
}

void SortObject::SetRange(const Range& range) {
  // The range must come from this same sheet model.
  if (&Access::sheet(range) != sheet_) refuse("排序区域不在此工作表上");
  state_->range = Access::area(range);
}

void SortObject::Header(XlYesNoGuess header) {
  if (header != XlYesNoGuess::xlYes && header != XlYesNoGuess::xlNo &&
      header != XlYesNoGuess::xlGuess) {
    refuse("Header 的值无效");
  }
  state_->header = header;
}

void SortObject::Orientation(XlSortOrientation orientation) {
  // Only top-to-bottom is accepted, so nothing is stored.
  if (orientation != XlSortOrientation::xlTopToBottom) refuse("只支持按列排序（xlTopToBottom）");
}

void SortObject::SortMethod(XlSortMethod method) {
  if (method != XlSortMethod::xlPinYin && method != XlSortMethod::xlStroke) {
    refuse("SortMethod 的值无效");
  }
  state_->sortMethod = method;
}

void SortObject::Apply() {
  Access::model(*book_);
  if (!state_->range) refuse("排序引用无效: 未设置排序区域");
  if (state_->fields.empty()) refuse("排序引用无效: 未设置排序关键字");
  CellRange block = *state_->range;
  std::vector<SortKey> keys;
  for (const auto& field : state_->fields) {
    // Each key column must lie inside the block: with A2:I100, a key in column J (10) is refused.
    if (field.column < block.first.col || field.column > block.last.col) {
      refuse("排序引用无效: 关键字不在排序区域内");
    }
    keys.push_back({field.column, field.descending});
  }
  // Only xlYes skips the first row; xlNo and xlGuess both sort it with the rest.
  if (state_->header == XlYesNoGuess::xlYes) ++block.first.row;
  // A one-row range with a header row leaves nothing to sort.
  if (block.first.row > block.last.row) return;
  SortOptions options;
  options.matchCase = state_->matchCase;
  // Pinyin unless stroke order was chosen.
  options.chineseOrder =
      state_->sortMethod == XlSortMethod::xlStroke ? ChineseOrder::Stroke : ChineseOrder::Pinyin;
  sortRows(*sheet_, block, keys, options);
}

// --- Worksheet -----------------------------------------------------------------------------

spreadsheet::SheetModel& Worksheet::model() const {
  Access::model(*book_);  // raises when the workbook is closed
  return *sheet_;
}

std::string Worksheet::Name() const {
  return model().name();
}

void Worksheet::Name(const std::string& name) {
  model();
  // Counted in code points, so the limit of 31 applies to Chinese characters, not to UTF-8 bytes.
  const auto length = spreadsheet::codePointCount(name);
  if (name.empty() || length > 31 || name.find_first_of("[]:*?/\\") != std::string::npos) {
    refuse("工作表名称无效: " + name);
  }
  const auto* other = Access::model(*book_).findSheet(name);
  // Renaming a sheet to its own name is allowed.
  if (other && other != sheet_) refuse("工作表名称已被使用: " + name);
  sheet_->setName(name);
}

int Worksheet::Index() const {
  auto& book = Access::model(*book_);
  for (int i = 0; i < book.sheetCount(); ++i) {
    if (&book.sheet(i) == sheet_) return i + 1;
  }
  // Reached when the sheet model is no longer among the workbook's sheets.
  refuse(kBadReference);
}

void Worksheet::Activate() {
  // Index is 1-based; the model's active sheet is 0-based.
  Access::model(*book_).setActiveSheet(Index() - 1);
  book_->Activate();
}

Range Worksheet::Cells(int row, int column) const {
  auto& s = model();
  if (row < 1 || row > s.maxRows() || column < 1 || column > s.maxCols()) refuse(kBadReference);
  return Access::range(*book_, s, {{row, column}, {row, column}});
}

Range Worksheet::Cells(int row, const std::string& columnLetters) const {
  // A column number of 0 is taken as unreadable letters.
  const int column = spreadsheet::columnNumber(columnLetters);
  if (column == 0) refuse(kBadReference);
  return Cells(row, column);
}

Range Worksheet::Cells() const {
  auto& s = model();
  return Access::range(*book_, s, {{1, 1}, {s.maxRows(), s.maxCols()}});
}

Range Worksheet::Range(const std::string& a1) const {
  auto& s = model();
  try {
    // parseRange reports bad text with invalid_argument, which is turned into the application's
    // error.
    return Access::range(*book_, s, spreadsheet::parseRange(a1, s.maxRows(), s.maxCols()));
  } catch (const std::invalid_argument&) {
    refuse("引用无效: " + a1);
  }
}

Range Worksheet::Range(const sheetapp::Range& first, const sheetapp::Range& last) const {
  auto& s = model();
  // Both corners must be on this sheet; the result is their bounding block, so A5 and C2 give
  // A2:C5.
  if (&Access::sheet(first) != &s || &Access::sheet(last) != &s) refuse(kBadReference);
  const CellRange a = Access::area(first), b = Access::area(last);
  return Access::range(*book_, s,
                       {{std::min(a.first.row, b.first.row), std::min(a.first.col, b.first.col)},
                        {std::max(a.last.row, b.last.row), std::max(a.last.col, b.last.col)}});
}

Range Worksheet::Rows() const {
  return Cells().Rows();
}
Range Worksheet::Rows(int row) const {
  return Cells().Rows(row);
}
Range Worksheet::Rows(const std::string& rows) const {
  auto& s = model();
  try {
    const CellRange area = spreadsheet::parseRange(rows, s.maxRows(), s.maxCols());
    // Must span every column, as "2:5" does; "A2:C5" is refused. The platform::Error raised here
    // is not an invalid_argument, so it passes the catch unchanged.
    if (area.first.col != 1 || area.last.col != s.maxCols()) refuse("引用无效: " + rows);
    return Access::range(*book_, s, area, sheetapp::Range::Kind::Rows);
  } catch (const std::invalid_argument&) {
    refuse("引用无效: " + rows);
  }
}
Range Worksheet::Columns() const {
  return Cells().Columns();
}
Range Worksheet::Columns(int column) const {
  return Cells().Columns(column);
}
Range Worksheet::Columns(const std::string& columns) const {
  auto& s = model();
  // A single column such as "B" becomes "B:B" so that parseRange reads it as the whole column.
  const std::string spec =
      columns.find(':') == std::string::npos ? columns + ":" + columns : columns;
  try {
    const CellRange area = spreadsheet::parseRange(spec, s.maxRows(), s.maxCols());
    if (area.first.row != 1 || area.last.row != s.maxRows()) refuse("引用无效: " + columns);
    return Access::range(*book_, s, area, sheetapp::Range::Kind::Columns);
  } catch (const std::invalid_argument&) {
    refuse("引用无效: " + columns);
  }
}

Range Worksheet::UsedRange() const {
  auto& s = model();
  int firstRow = 0, firstCol = s.maxCols();
  // The first cell visited sets the top row, and the leftmost column is the minimum over all
  // cells; the bottom-right corner comes from lastRow and lastCol.
  s.forEachCell([&](int r, int c, const spreadsheet::Cell&) {
    if (firstRow == 0) firstRow = r;
    firstCol = std::min(firstCol, c);
  });
  // An empty sheet gives A1.
  if (firstRow == 0) return Cells(1, 1);
  return Access::range(*book_, s, {{firstRow, firstCol}, {s.lastRow(), s.lastCol()}});
}

void Worksheet::DeleteRows(const std::vector<int>& rows) const {
  auto& s = model();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows must be in range and strictly ascending, so {3, 3} or {5, 2} is refused before anything
    // is deleted.
    if (rows[i] < 1 || rows[i] > s.maxRows() || (i > 0 && rows[i] <= rows[i - 1])) {
      refuse("删除的行号无效: " + std::to_string(rows[i]));
    }
  }
  s.deleteRowList(rows);
  // Like Insert and Delete, deleting rows ends copy mode.
  Access::application(*book_).CutCopyMode(false);
}

SortObject Worksheet::Sort() const {
  return Access::sort(*book_, model());
}

PageSetup Worksheet::PageSetup() const {
  return Access::pageSetup(*book_, model());
}

void Worksheet::PrintOut() const {
  model();
  auto* printer = Access::printService(Access::application(*book_));
  // Without a print service nothing is printed and the call raises.
  if (!printer) refuse("无法打印 " + book_->Name() + "：没有可用的打印机");
  // The sheet is passed by its 0-based position in the workbook.
  printer->printSheet(Access::model(*book_), Index() - 1, book_->Name());
}

}  // namespace sheetapp
