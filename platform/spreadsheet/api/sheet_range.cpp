/*
 * Carries out the object API's reads and writes for a rectangular area of one sheet: values,
 * navigation, structural edits, merges, visibility, copying and formats. Each member reaches the
 * sheet through sheet(), which checks the workbook first, so a closed workbook raises before
 * anything changes. Format changes go through changeStyle, which maps each distinct style id once
 * to an interned, altered copy. Font, Interior and Borders hold a copy of the range and reach
 * changeStyle and firstStyle through Access. Copy and PasteSpecial share the application's
 * clipboard, and transfer reads the whole source before it writes anything.
 */
#include "platform/spreadsheet/api/sheet_range.h"

#include <algorithm>
#include <unordered_map>

#include "platform/error.h"
#include "platform/spreadsheet/api/detail/access.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/model/standard_palette.h"
#include "platform/spreadsheet/semantics/autofit.h"
#include "platform/spreadsheet/semantics/row_sort.h"
#include "platform/spreadsheet/semantics/value_text.h"

namespace sheetapp {
namespace {

using detail::Access;
using spreadsheet::Cell;
using spreadsheet::CellRange;
using spreadsheet::CellValue;
using spreadsheet::StyleId;

// More cells than this in one cell-by-cell operation is refused rather than exhausting memory.
constexpr long long kMaxCellsPerOperation = 20'000'000;

// Every refusal raises the application-defined error with the given text. Because it is
// [[noreturn]], a switch can end with it and need no return.
[[noreturn]] void refuse(const std::string& what) {
  throw platform::Error(platform::error_number::kApplicationDefined, what);
}

// The text raised by make for any reference that leaves the sheet or runs backwards.
const char* kBadReference = "应用程序定义或对象定义的错误";

// Whether the two ranges share a cell.
bool overlaps(const CellRange& a, const CellRange& b) {
  // Two areas share a cell unless one lies wholly above, below, left or right of the other. A1:B2
  // and B2:C3 share B2; A1:B2 and C1:D2 do not, since 2 < 3.
  return !(a.last.row < b.first.row || a.first.row > b.last.row || a.last.col < b.first.col ||
           a.first.col > b.last.col);
}

// A cell whose style has the number format "@" counts as text-formatted.
bool isTextFormat(spreadsheet::WorkbookModel& book, const spreadsheet::SheetModel& sheet, int row,
                  int col) {
  return book.styles().get(sheet.styleAt(row, col)).numberFormat == "@";
}

void storeEntry(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet, int row, int col,
                const CellValue& value) {
  // Text entries go through valueFromEntry, which is told whether the cell is text-formatted.
  // Numbers, booleans and errors are stored as given.
  if (value.isText()) {
    sheet.setValue(row, col, valueFromEntry(value, isTextFormat(book, sheet, row, col)));
  } else {
    sheet.setValue(row, col, value);
  }
}

// Moves from `pos` along one axis as Ctrl+arrow does. `filled(p)` tells whether position p
// holds a value; positions past `lastStored` hold none.
int walk(int pos, int step, int limit, int lastStored, const std::function<bool(int)>& filled) {
  // Already at the sheet's edge, the walk stays put.
  if (pos == limit) return pos;
  // Inside a filled run, it goes to the run's last filled position. With 3 to 7 filled, starting
  // at 3 stepping +1, p rises while p+1 is filled and stops at 7.
  if (filled(pos) && filled(pos + step)) {
    int p = pos + step;
    while (p != limit && filled(p + step)) p += step;
    return p;
  }
  // Otherwise it jumps to the next filled position. Going forward, the search stops at lastStored
  // because nothing beyond it holds a value, and it lands on the limit when none is found.
  int p = pos + step;
  if (step > 0) {
    for (; p <= lastStored; ++p) {
      if (filled(p)) return p;
    }
    return limit;
  }
  // Going backward, the search starts no later than lastStored. From 100 with lastStored 7, p
  // begins at 7, and it lands on 1 when nothing is filled.
  for (p = std::min(p, lastStored); p >= 1; --p) {
    if (filled(p)) return p;
  }
  return 1;
}

// A number that is no enumerator (cast from an int) falls through the switch and is refused with
// its number.
spreadsheet::HorizontalAlignment horizontalFrom(XlHAlign value) {
  using H = spreadsheet::HorizontalAlignment;
  switch (value) {
    case XlHAlign::xlGeneral:
      return H::General;
    case XlHAlign::xlLeft:
      return H::Left;
    case XlHAlign::xlCenter:
      return H::Center;
    case XlHAlign::xlRight:
      return H::Right;
    case XlHAlign::xlFill:
      return H::Fill;
    case XlHAlign::xlJustify:
      return H::Justify;
    case XlHAlign::xlCenterAcrossSelection:
      return H::CenterAcross;
  }
  refuse("不能设置 HorizontalAlignment 属性: " + std::to_string(numberOf(value)));
}

XlHAlign horizontalTo(spreadsheet::HorizontalAlignment a) {
  using H = spreadsheet::HorizontalAlignment;
  switch (a) {
    case H::General:
      return XlHAlign::xlGeneral;
    case H::Left:
      return XlHAlign::xlLeft;
    case H::Center:
      return XlHAlign::xlCenter;
    case H::Right:
      return XlHAlign::xlRight;
    case H::Fill:
      return XlHAlign::xlFill;
    case H::Justify:
      return XlHAlign::xlJustify;
    case H::CenterAcross:
      return XlHAlign::xlCenterAcrossSelection;
  }
  // Reached only for a model value not listed above, which reads as xlGeneral.
  return XlHAlign::xlGeneral;
}

spreadsheet::VerticalAlignment verticalFrom(XlVAlign value) {
  using V = spreadsheet::VerticalAlignment;
  switch (value) {
    case XlVAlign::xlTop:
      return V::Top;
    case XlVAlign::xlCenter:
      return V::Center;
    case XlVAlign::xlBottom:
      return V::Bottom;
    case XlVAlign::xlJustify:
      return V::Justify;
  }
  refuse("不能设置 VerticalAlignment 属性: " + std::to_string(numberOf(value)));
}

XlVAlign verticalTo(spreadsheet::VerticalAlignment v) {
  using V = spreadsheet::VerticalAlignment;
  switch (v) {
    case V::Top:
      return XlVAlign::xlTop;
    case V::Center:
      return XlVAlign::xlCenter;
    case V::Bottom:
      return XlVAlign::xlBottom;
    case V::Justify:
      return XlVAlign::xlJustify;
  }
  return XlVAlign::xlBottom;
}

// The index is 1-based; ColorIndex checks that it lies between 1 and the palette size before
// calling.
spreadsheet::Rgb paletteColor(int index) {
  return spreadsheet::kStandardPalette[index - 1];
}

void setAllSides(spreadsheet::Borders& b, spreadsheet::BorderStyle style) {
  b.left.style = b.right.style = b.top.style = b.bottom.style = style;
}

// The last column holding a cell in `count` rows from `first`; 0 when none. Only those rows
// are visited, so copying one row at a time stays linear in the sheet's size.
int lastColumnInRows(const spreadsheet::SheetModel& sheet, int first, int count) {
  int last = 0;
  // Rows past the sheet's last stored row are skipped. A count of 0 makes end fall before first,
  // giving 0.
  const int end = std::min(sheet.lastRow(), first + count - 1);
  for (int row = first; row <= end; ++row) {
    sheet.forEachCellInRow(row, [&](int col, const auto&) { last = std::max(last, col); });
  }
  return last;
}

// Copies values and/or formats of `source` onto the block of the same size at `target`'s
// first cell.
void transfer(const Range& source, const Range& target, bool values, bool formats) {
  spreadsheet::SheetModel& from = Access::sheet(source);
  spreadsheet::SheetModel& to = Access::sheet(target);
  spreadsheet::WorkbookModel& fromBook = Access::model(Access::workbook(source));
  spreadsheet::WorkbookModel& toBook = Access::model(Access::workbook(target));
  const CellRange& src = Access::area(source);
  const spreadsheet::CellRef origin = Access::area(target).first;
  // The full source block must fit on the target sheet from origin, even where the visit below is
  // cut shorter.
  if (origin.row + src.rowCount() - 1 > to.maxRows() ||
      origin.col + src.colCount() - 1 > to.maxCols()) {
    refuse("粘贴区域超出工作表范围");
  }
  // Only the part of the block that holds cells on either side needs visiting.
  const int rows = std::min(
      src.rowCount(), std::max(from.lastRow() - src.first.row + 1, to.lastRow() - origin.row + 1));
  const int cols = std::min(
      src.colCount(), std::max(lastColumnInRows(from, src.first.row, rows) - src.first.col + 1,
                               lastColumnInRows(to, origin.row, rows) - origin.col + 1));
  std::unordered_map<StyleId, StyleId> styleMap;
  // Within one workbook, ids stay as they are. Across workbooks, each source style is interned
  // into the target's table once and cached in styleMap.
  auto mapStyle = [&](StyleId id) {
    if (&fromBook == &toBook) return id;
    auto it = styleMap.find(id);
    if (it != styleMap.end()) return it->second;
    return styleMap[id] = toBook.styles().intern(fromBook.styles().get(id));
  };
  struct Taken {
    CellValue value;
    StyleId style;
  };
  // The whole source is read before any write, so an overlapping copy on one sheet reads the
  // original cells, not cells it has just written.
  std::vector<Taken> snapshot;
  if (rows > 0 && cols > 0) {
    // Checked in long long, so the product cannot overflow int.
    if (static_cast<long long>(rows) * cols > kMaxCellsPerOperation) refuse("复制区域太大");
    snapshot.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const int row = src.first.row + r, col = src.first.col + c;
        snapshot.push_back({from.value(row, col), mapStyle(from.styleAt(row, col))});
      }
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Row-major indexing matches the push order of the snapshot loop.
      const Taken& t = snapshot[static_cast<std::size_t>(r) * cols + c];
      const int row = origin.row + r, col = origin.col + c;
      const bool exists = to.find(row, col) != nullptr;
      // A full copy of an empty, default-styled source cell erases the target cell rather than
      // storing an empty one.
      if (values && formats && t.value.isEmpty() && t.style == 0) {
        if (exists) to.erase(row, col);
        continue;
      }
      // An empty value creates no stored cell; it only overwrites a target cell that already
      // exists.
      if (values && (exists || !t.value.isEmpty())) to.at(row, col).value = t.value;
      // The target's style is written where a cell is stored, or where the style shown at that
      // position differs from the copied one.
      if (formats && (to.find(row, col) || to.styleAt(row, col) != t.style)) {
        to.at(row, col).style = t.style;
      }
    }
  }
  // A values-only copy ends here; sizes, row and column formats and merges travel only with
  // formats.
  if (!formats) return;
  // Whole rows and columns carry their heights, widths and formats; merges come along.
  if (Access::isWholeRows(source)) {
    for (int r = 0; r < src.rowCount(); ++r) {
      if (const auto* info = from.findRowInfo(src.first.row + r)) {
        auto copy = *info;
        copy.style = mapStyle(copy.style);
        to.rowInfo(origin.row + r) = copy;
      }
    }
  }
  if (Access::isWholeColumns(source)) {
    for (int c = 0; c < src.colCount(); ++c) {
      if (const auto* info = from.findColumn(src.first.col + c)) {
        auto copy = *info;
        copy.style = mapStyle(copy.style);
        to.column(origin.col + c) = copy;
      }
    }
  }
  // The full target block, not the cut rows and columns, decides which target merges are dropped.
  const CellRange dst{origin, {origin.row + src.rowCount() - 1, origin.col + src.colCount() - 1}};
  std::vector<CellRange> moved;
  // Merges lying wholly inside the source are shifted by the offset. For source A1:D4 and origin
  // F10 (dr 9, dc 5), B2:C3 becomes G11:H12. They are gathered before the target's merges are
  // edited, so on one sheet the source merges are read intact.
  for (const CellRange& m : from.merges()) {
    if (src.contains(m.first.row, m.first.col) && src.contains(m.last.row, m.last.col)) {
      const int dr = origin.row - src.first.row, dc = origin.col - src.first.col;
      moved.push_back({{m.first.row + dr, m.first.col + dc}, {m.last.row + dr, m.last.col + dc}});
    }
  }
  auto& merges = to.merges();
  // Any target merge touching the block is dropped, even one reaching outside it, before the moved
  // ones are added.
  std::erase_if(merges, [&](const CellRange& m) {
    return !(m.last.row < dst.first.row || m.first.row > dst.last.row ||
             m.last.col < dst.first.col || m.first.col > dst.last.col);
  });
  merges.insert(merges.end(), moved.begin(), moved.end());
}

}  // namespace

Range::Range(Workbook& book, spreadsheet::SheetModel& sheet, CellRange area, Kind kind)
    : book_(&book), sheet_(&sheet), area_(area), kind_(kind) {}

// Each member calls this before touching the sheet, so a closed workbook raises first.
spreadsheet::SheetModel& Range::sheet() const {
  Access::model(*book_);  // raises when the workbook is closed
  return *sheet_;
}

// A range that covers the whole sheet is both whole rows and whole columns.
bool Range::isWholeRows() const {
  return area_.first.col == 1 && area_.last.col == sheet().maxCols();
}
bool Range::isWholeColumns() const {
  return area_.first.row == 1 && area_.last.row == sheet().maxRows();
}

// The product is taken in long long, so a large area cannot overflow int before the comparison.
void Range::checkCellCount() const {
  if (static_cast<long long>(area_.rowCount()) * area_.colCount() > kMaxCellsPerOperation) {
    refuse("区域太大: " + Address());
  }
}

// Every derived range passes through here. A row or column below 1 or past the sheet's maximum, or
// a last cell before the first, is refused; for example, Cells(0, 1) from A1 gives row 0.
Range Range::make(CellRange area, Kind kind) const {
  const auto& s = sheet();
  if (area.first.row < 1 || area.first.col < 1 || area.last.row > s.maxRows() ||
      area.last.col > s.maxCols() || area.last.row < area.first.row ||
      area.last.col < area.first.col) {
    refuse(kBadReference);
  }
  return Range(*book_, *sheet_, area, kind);
}

// --- values -------------------------------------------------------------------------------

CellValue Range::Value() const {
  // Only the first cell's value is read, whatever the area's size.
  return sheet().value(area_.first.row, area_.first.col);
}

// The same value is written to every cell; the cell count is checked before any write.
void Range::Value(const CellValue& value) {
  auto& s = sheet();
  auto& book = Access::model(*book_);
  checkCellCount();
  // A merged area's value is its first cell's; the cells it covers stay empty.
  std::vector<CellRange> merged;
  // Merges touching the area are gathered once, so the per-cell check scans only those.
  for (const CellRange& m : s.merges()) {
    if (overlaps(m, area_)) merged.push_back(m);
  }
  // A cell is covered when a merge contains it and it is not that merge's top-left cell.
  auto covered = [&](int r, int c) {
    return std::any_of(merged.begin(), merged.end(), [&](const CellRange& m) {
      return m.contains(r, c) && (r != m.first.row || c != m.first.col);
    });
  };
  for (int r = area_.first.row; r <= area_.last.row; ++r) {
    for (int c = area_.first.col; c <= area_.last.col; ++c) {
      if (merged.empty() || !covered(r, c)) storeEntry(book, s, r, c, value);
    }
  }
}

// Every overload wraps its argument in a CellValue and writes it through Value(const CellValue&);
// text then goes through storeEntry.
void Range::Value(const char* text) {
  Value(CellValue::text(text));
}
void Range::Value(const std::string& text) {
  Value(CellValue::text(text));
}
void Range::Value(double number) {
  Value(CellValue::number(number));
}
void Range::Value(int number) {
  Value(CellValue::number(number));
}
void Range::Value(bool flag) {
  Value(CellValue::boolean(flag));
}

ValueTable Range::Values() const {
  const auto& s = sheet();
  checkCellCount();
  ValueTable table(area_.rowCount(), area_.colCount());
  // Only stored cells are visited, and rows are clipped to the last stored row. Cells with empty
  // values keep the table's default entry.
  const int last = std::min(area_.last.row, s.lastRow());
  for (int r = area_.first.row; r <= last; ++r) {
    s.forEachCellInRow(r, [&](int c, const Cell& cell) {
      if (c >= area_.first.col && c <= area_.last.col && !cell.value.isEmpty()) {
        table(r - area_.first.row + 1, c - area_.first.col + 1) = cell.value;
      }
    });
  }
  return table;
}

void Range::Values(const ValueTable& table) {
  auto& s = sheet();
  auto& book = Access::model(*book_);
  checkCellCount();
  // Range cells beyond the table's rows or columns get #N/A. A 3 by 3 range given a 2 by 2 table
  // gets #N/A in its third row and third column.
  const CellValue missing = CellValue::error(spreadsheet::ErrorCode::NA);
  for (int r = 1; r <= area_.rowCount(); ++r) {
    for (int c = 1; c <= area_.colCount(); ++c) {
      const bool inside = r <= table.Rows() && c <= table.Columns();
      storeEntry(book, s, area_.first.row + r - 1, area_.first.col + c - 1,
                 inside ? table(r, c) : missing);
    }
  }
}

void Range::ClearContents() {
  auto& s = sheet();
  const int last = std::min(area_.last.row, s.lastRow());
  for (int r = area_.first.row; r <= last; ++r) {
    // Columns are collected before any write, so the row is not changed while forEachCellInRow
    // walks it. Values are emptied, but the cells and their styles stay.
    std::vector<int> cols;
    s.forEachCellInRow(r, [&](int c, const Cell&) {
      if (c >= area_.first.col && c <= area_.last.col) cols.push_back(c);
    });
    for (int c : cols) s.at(r, c).value = CellValue();
  }
}

// --- position and shape --------------------------------------------------------------------

long long Range::Count() const {
  // A1:C2 counts 2 as Rows, 3 as Columns and 6 as Cells.
  switch (kind_) {
    case Kind::Rows:
      return area_.rowCount();
    case Kind::Columns:
      return area_.colCount();
    case Kind::Cells:
      break;
  }
  return static_cast<long long>(area_.rowCount()) * area_.colCount();
}

Range Range::Rows() const {
  return make(area_, Kind::Rows);
}
Range Range::Rows(int index) const {
  // The index is 1-based within the area, so Rows(2) of B3:D5 is B4:D4. An index past the area is
  // accepted as long as make finds the row on the sheet.
  const int row = area_.first.row + index - 1;
  return make({{row, area_.first.col}, {row, area_.last.col}}, Kind::Rows);
}
Range Range::Columns() const {
  return make(area_, Kind::Columns);
}
Range Range::Columns(int index) const {
  const int col = area_.first.col + index - 1;
  return make({{area_.first.row, col}, {area_.last.row, col}}, Kind::Columns);
}
Range Range::EntireRow() const {
  return make({{area_.first.row, 1}, {area_.last.row, sheet().maxCols()}}, Kind::Rows);
}
Range Range::Cells(int row, int column) const {
  // Cells(1, 1) is the area's first cell. Offsets may reach outside the area, as far as the sheet
  // allows.
  const spreadsheet::CellRef cell{area_.first.row + row - 1, area_.first.col + column - 1};
  return make({cell, cell});
}
Range Range::Resize(int rows, int columns) const {
  if (rows < 1 || columns < 1) refuse(kBadReference);
  // The top-left cell stays; a size below 1 is refused before make runs.
  return make({area_.first, {area_.first.row + rows - 1, area_.first.col + columns - 1}});
}

Range Range::End(XlDirection direction) const {
  const auto& s = sheet();
  // The walk always starts from the area's first cell.
  const int row = area_.first.row, col = area_.first.col;
  switch (direction) {
    case XlDirection::xlUp:
    case XlDirection::xlDown: {
      auto filled = [&](int r) { return !s.value(r, col).isEmpty(); };
      const int step = direction == XlDirection::xlUp ? -1 : 1;
      const int r = walk(row, step, step < 0 ? 1 : s.maxRows(), s.lastRow(), filled);
      return make({{r, col}, {r, col}});
    }
    case XlDirection::xlToLeft:
    case XlDirection::xlToRight: {
      // The row's last filled column bounds the horizontal search, as lastRow bounds the vertical
      // one.
      int lastInRow = 0;
      s.forEachCellInRow(row, [&](int c, const Cell& cell) {
        if (!cell.value.isEmpty()) lastInRow = c;
      });
      auto filled = [&](int c) { return !s.value(row, c).isEmpty(); };
      const int step = direction == XlDirection::xlToLeft ? -1 : 1;
      const int c = walk(col, step, step < 0 ? 1 : s.maxCols(), lastInRow, filled);
      return make({{row, c}, {row, c}});
    }
  }
  // Reached only for a number that is no XlDirection enumerator.
  refuse("End 的方向无效: " + std::to_string(numberOf(direction)));
}

std::string Range::Address(bool rowAbsolute, bool columnAbsolute) const {
  const std::string rd = rowAbsolute ? "$" : "", cd = columnAbsolute ? "$" : "";
  const auto& f = area_.first;
  const auto& l = area_.last;
  // Whole columns are written as column letters only (e.g. "$A:$C"), and whole rows as row numbers
  // only. An area that is both is written cell to cell.
  if (isWholeColumns() && !isWholeRows()) {
    return cd + spreadsheet::columnLetters(f.col) + ":" + cd + spreadsheet::columnLetters(l.col);
  }
  if (isWholeRows() && !isWholeColumns()) {
    return rd + std::to_string(f.row) + ":" + rd + std::to_string(l.row);
  }
  auto cell = [&](const spreadsheet::CellRef& c) {
    return cd + spreadsheet::columnLetters(c.col) + rd + std::to_string(c.row);
  };
  // A single cell has no colon, e.g. "$B$2"; otherwise both corners are given, e.g. "$B$2:$C$3".
  return f == l ? cell(f) : cell(f) + ":" + cell(l);
}

// --- structure -----------------------------------------------------------------------------

namespace {

// The application refuses an insert that would push a cell holding a value off the sheet,
// rather than lose it. `from` is the first row (or column) that would be pushed off.
void refuseIfPushedOff(const Workbook& book, const spreadsheet::SheetModel& s, bool rows,
                       int from) {
  // lost keeps the first position found holding a value at or past `from`. For rows, the scan
  // stops at the first such row. With 100 rows on the sheet and 3 to insert, from is 98, and a
  // value in row 99 is refused.
  int lost = 0;
  const auto find = [&](int r, int c, const Cell& cell) {
    if (lost == 0 && !cell.value.isEmpty() && (rows ? r : c) >= from) lost = rows ? r : c;
  };
  if (rows) {
    for (int r = from; r <= s.lastRow() && lost == 0; ++r) {
      s.forEachCellInRow(r, [&](int c, const Cell& cell) { find(r, c, cell); });
    }
  } else if (s.lastCol() >= from) {
    s.forEachCell(find);
  }
  if (lost == 0) return;
  const std::string what = rows ? "第 " + std::to_string(lost) + " 行"
                                : "第 " + spreadsheet::columnLetters(lost) + " 列";
  refuse("无法插入" + std::string(rows ? "行" : "列") + "：工作表“" + s.name() + "”已满，插入会把" +
         what + "的数据移出工作表（文件：" + book.FullName() + "）");
}

}  // namespace

void Range::Insert() {
  auto& s = sheet();
  if (isWholeRows()) {
    const int at = area_.first.row, count = area_.rowCount();
    // The check comes before insertRows, so a refused insert leaves the sheet unchanged.
    refuseIfPushedOff(*book_, s, true, s.maxRows() - count + 1);
    s.insertRows(at, count);
    // New rows take the format of the row above.
    if (at > 1) {
      // Row at-1 is untouched by an insert at `at`. Only its cells and row info with a non-default
      // style are copied down.
      std::vector<std::pair<int, StyleId>> above;
      s.forEachCellInRow(at - 1, [&](int c, const Cell& cell) {
        if (cell.style != 0) above.emplace_back(c, cell.style);
      });
      const auto* info = s.findRowInfo(at - 1);
      const StyleId rowStyle = info ? info->style : 0;
      for (int r = at; r < at + count; ++r) {
        if (rowStyle != 0) s.rowInfo(r).style = rowStyle;
        for (auto [c, style] : above) s.at(r, c).style = style;
      }
    }
  } else if (isWholeColumns()) {
    const int at = area_.first.col, count = area_.colCount();
    refuseIfPushedOff(*book_, s, false, s.maxCols() - count + 1);
    s.insertColumns(at, count);
    // New columns take the format of the column to the left.
    if (at > 1) {
      const auto* info = s.findColumn(at - 1);
      const StyleId colStyle = info ? info->style : 0;
      std::vector<std::pair<int, StyleId>> left;
      s.forEachCell([&](int r, int c, const Cell& cell) {
        if (c == at - 1 && cell.style != 0) left.emplace_back(r, cell.style);
      });
      for (int c = at; c < at + count; ++c) {
        if (colStyle != 0) s.column(c).style = colStyle;
        for (auto [r, style] : left) s.at(r, c).style = style;
      }
    }
  } else {
    refuse("只能插入整行或整列: " + Address());
  }
  // Clears the application's cut/copy mode after the structural change.
  Access::application(*book_).CutCopyMode(false);
}

void Range::Delete() {
  auto& s = sheet();
  if (isWholeRows()) {
    s.deleteRows(area_.first.row, area_.rowCount());
  } else if (isWholeColumns()) {
    s.deleteColumns(area_.first.col, area_.colCount());
  } else {
    refuse("只能删除整行或整列: " + Address());
  }
  Access::application(*book_).CutCopyMode(false);
}

void Range::Merge() {
  auto& s = sheet();
  // A single cell is left alone.
  if (area_.first == area_.last) return;
  checkCellCount();
  auto& merges = s.merges();
  // Merges overlapping the area are replaced by the new one, even those reaching outside it.
  std::erase_if(merges, [&](const CellRange& m) { return overlaps(m, area_); });
  merges.push_back(area_);
  // Only the first cell's value stays, as the application keeps it without asking.
  for (int r = area_.first.row; r <= std::min(area_.last.row, s.lastRow()); ++r) {
    for (int c = area_.first.col; c <= area_.last.col; ++c) {
      // Only stored cells are emptied, so merging creates no new cells.
      if ((r != area_.first.row || c != area_.first.col) && s.find(r, c)) {
        s.at(r, c).value = CellValue();
      }
    }
  }
}

bool Range::MergeCells() const {
  const auto& merges = sheet().merges();
  // True when any merge touches the area, even partly.
  return std::any_of(merges.begin(), merges.end(),
                     [&](const CellRange& m) { return overlaps(m, area_); });
}

void Range::UnMerge() {
  std::erase_if(sheet().merges(), [&](const CellRange& m) { return overlaps(m, area_); });
}

bool Range::Hidden() const {
  const auto& s = sheet();
  if (isWholeRows()) {
    for (int r = area_.first.row; r <= area_.last.row; ++r) {
      const auto* info = s.findRowInfo(r);
      // Each row must be hidden or have a height of 0 or less; a row with no info counts as shown.
      if (!info || !(info->hidden || (info->height && *info->height <= 0))) return false;
    }
    return true;
  }
  if (isWholeColumns()) {
    for (int c = area_.first.col; c <= area_.last.col; ++c) {
      const auto* info = s.findColumn(c);
      if (!info || !(info->hidden || (info->width && *info->width <= 0))) return false;
    }
    return true;
  }
  refuse("不能取得 Hidden 属性: 只能用于整行或整列");
}

void Range::Hidden(bool hidden) {
  auto& s = sheet();
  if (isWholeRows()) {
    for (int r = area_.first.row; r <= area_.last.row; ++r) {
      // Showing skips rows with no info, so no new row info is created. A zero height is dropped,
      // so the row takes the default height again.
      if (!hidden && !s.findRowInfo(r)) continue;  // shown already
      auto& info = s.rowInfo(r);
      info.hidden = hidden;
      if (!hidden && info.height && *info.height <= 0) info.height.reset();
    }
  } else if (isWholeColumns()) {
    for (int c = area_.first.col; c <= area_.last.col; ++c) {
      if (!hidden && !s.findColumn(c)) continue;  // shown already
      auto& info = s.column(c);
      info.hidden = hidden;
      if (!hidden && info.width && *info.width <= 0) info.width.reset();
    }
  } else {
    refuse("不能设置 Hidden 属性: 只能用于整行或整列");
  }
}

void Range::Copy(const Range& destination) const {
  transfer(*this, destination, true, true);
}

void Range::Copy() const {
  // The sheet() call raises if the workbook is closed; a copy of this range then goes onto the
  // application's clipboard.
  sheet();
  Access::clipboard(Access::application(*book_)) = *this;
}

void Range::PasteSpecial(XlPasteType paste) {
  auto& clip = Access::clipboard(Access::application(*book_));
  if (!clip) refuse("剪贴板中没有可粘贴的内容");
  // A clipboard range whose workbook has closed is cleared before the refusal, so the next paste
  // finds the clipboard empty.
  if (!Access::workbook(*clip).IsOpen()) {
    clip.reset();
    refuse("剪贴板中没有可粘贴的内容");
  }
  switch (paste) {
    case XlPasteType::xlPasteFormats:
      transfer(*clip, *this, false, true);
      break;
    case XlPasteType::xlPasteValues:
      transfer(*clip, *this, true, false);
      break;
    case XlPasteType::xlPasteAll:
      transfer(*clip, *this, true, true);
      break;
    default:
      refuse("不支持的粘贴方式: " + std::to_string(numberOf(paste)));
  }
}

// --- formats -------------------------------------------------------------------------------

const spreadsheet::Style& Range::firstStyle() const {
  const auto& s = sheet();
  return Access::model(*book_).styles().get(s.styleAt(area_.first.row, area_.first.col));
}

// Each distinct style id is altered and interned once per call; 1000 cells sharing one style cost
// a single intern.
void Range::changeStyle(const std::function<void(spreadsheet::Style&)>& change) const {
  auto& s = sheet();
  auto& styles = Access::model(*book_).styles();
  std::unordered_map<StyleId, StyleId> changed;
  auto convert = [&](StyleId id) {
    auto it = changed.find(id);
    if (it != changed.end()) return it->second;
    spreadsheet::Style style = styles.get(id);
    change(style);
    return changed[id] = styles.intern(style);
  };
  auto inBand = [&](int r, int c) { return area_.contains(r, c); };
  if (isWholeColumns() || isWholeRows()) {
    // Cells that a row format would otherwise hide from a column format (and the reverse)
    // become stored cells first, so each keeps its own look plus the change.
    if (isWholeColumns()) {
      // Under a column format, rows carrying their own style get stored cells in the band, so each
      // keeps that row's look plus the change.
      for (const auto& [r, info] : std::map(s.rowInfos())) {
        if (info.style == 0) continue;
        for (int c = area_.first.col; c <= area_.last.col; ++c) s.at(r, c);
      }
    }
    if (isWholeRows() && !isWholeColumns()) {
      for (const auto& [c, info] : std::map(s.columns())) {
        if (info.style == 0) continue;
        for (int r = area_.first.row; r <= area_.last.row; ++r) s.at(r, c);
      }
    }
    // Positions are collected first, because s.at is not called while forEachCell is running.
    std::vector<std::pair<int, int>> stored;
    s.forEachCell([&](int r, int c, const Cell&) {
      if (inBand(r, c)) stored.emplace_back(r, c);
    });
    for (auto [r, c] : stored) {
      Cell& cell = s.at(r, c);
      cell.style = convert(cell.style);
    }
    // The formats of the columns, or of the rows, are then converted as well.
    if (isWholeColumns()) {
      for (int c = area_.first.col; c <= area_.last.col; ++c) {
        auto& info = s.column(c);
        info.style = convert(info.style);
      }
    } else {
      for (int r = area_.first.row; r <= area_.last.row; ++r) {
        auto& info = s.rowInfo(r);
        info.style = convert(info.style);
      }
    }
    return;
  }
  // A partial area is done cell by cell, so every cell in it becomes a stored cell.
  checkCellCount();
  for (int r = area_.first.row; r <= area_.last.row; ++r) {
    for (int c = area_.first.col; c <= area_.last.col; ++c) {
      Cell& cell = s.at(r, c);
      cell.style = convert(cell.style);
    }
  }
}

void Range::HorizontalAlignment(XlHAlign alignment) {
  const auto value = horizontalFrom(alignment);
  changeStyle([&](spreadsheet::Style& s) { s.horizontal = value; });
}
XlHAlign Range::HorizontalAlignment() const {
  return horizontalTo(firstStyle().horizontal);
}
void Range::VerticalAlignment(XlVAlign alignment) {
  const auto value = verticalFrom(alignment);
  changeStyle([&](spreadsheet::Style& s) { s.vertical = value; });
}
XlVAlign Range::VerticalAlignment() const {
  return verticalTo(firstStyle().vertical);
}
void Range::WrapText(bool on) {
  changeStyle([&](spreadsheet::Style& s) { s.wrapText = on; });
}
bool Range::WrapText() const {
  return firstStyle().wrapText;
}
void Range::NumberFormat(const std::string& format) {
  if (format.empty()) refuse("不能设置 NumberFormat 属性");
  changeStyle([&](spreadsheet::Style& s) { s.numberFormat = format; });
}
std::string Range::NumberFormat() const {
  return firstStyle().numberFormat;
}

void Range::ColumnWidth(double width) {
  // Accepts widths from 0 to 255.
  if (width < 0 || width > 255) refuse("不能设置 ColumnWidth 属性: 列宽须在 0 到 255 之间");
  auto& s = sheet();
  for (int c = area_.first.col; c <= area_.last.col; ++c) s.column(c).width = width;
}
double Range::ColumnWidth() const {
  const auto& s = sheet();
  const auto* info = s.findColumn(area_.first.col);
  // Reads the first column only, falling back to the sheet's default width.
  return (info && info->width) ? *info->width : s.defaultColumnWidth();
}

void Range::RowHeight(double points) {
  // Accepts 0 to 409.5 points; the error text rounds the upper limit to 409.
  if (points < 0 || points > 409.5) refuse("不能设置 RowHeight 属性: 行高须在 0 到 409 之间");
  auto& s = sheet();
  for (int r = area_.first.row; r <= area_.last.row; ++r) s.rowInfo(r).height = points;
}
double Range::RowHeight() const {
  const auto& s = sheet();
  const auto* info = s.findRowInfo(area_.first.row);
  return (info && info->height) ? *info->height : s.defaultRowHeight();
}

void Range::AutoFit() {
  auto& s = sheet();
  // Columns kind, or whole columns not taken as Rows, fits columns. A whole-sheet range of Cells
  // kind therefore fits columns.
  if (kind_ == Kind::Columns || (isWholeColumns() && kind_ != Kind::Rows)) {
    autoFitColumns(Access::model(*book_), s, area_);
  } else if (kind_ == Kind::Rows || isWholeRows()) {
    autoFitRows(Access::model(*book_), s, area_.first.row, area_.last.row);
  } else {
    refuse("Range 类的 AutoFit 方法无效: 只能用于整行或整列");
  }
}

void Range::Sort(const Range& key1, XlSortOrder order1, XlYesNoGuess header) {
  if (&key1.sheet() != &sheet()) refuse("排序关键字不在排序区域的工作表上");
  if (order1 != XlSortOrder::xlAscending && order1 != XlSortOrder::xlDescending) {
    refuse("排序次序无效");
  }
  CellRange block = area_;
  // Only xlYes skips the first row; xlNo and xlGuess both sort it as data. With a header, A1:C10
  // sorts rows 2 to 10.
  if (header == XlYesNoGuess::xlYes) ++block.first.row;
  if (key1.Column() < block.first.col || key1.Column() > block.last.col) {
    refuse("排序引用无效: 关键字不在排序区域内");
  }
  // A one-row area with a header leaves nothing to sort.
  if (block.first.row > block.last.row) return;
  sortRows(sheet(), block, {{key1.Column(), order1 == XlSortOrder::xlDescending}});
}

sheetapp::Font Range::Font() const {
  // Font, Interior and Borders keep a copy of this range and act on it through Access.
  return sheetapp::Font(*this);
}
sheetapp::Interior Range::Interior() const {
  return sheetapp::Interior(*this);
}
sheetapp::Borders Range::Borders() const {
  return sheetapp::Borders(*this);
}

// --- Font, Interior, Borders ---------------------------------------------------------------

Font::Font(const Range& range) : range_(range) {}
std::string Font::Name() const {
  return Access::firstStyle(range_).font.name;
}
void Font::Name(const std::string& name) {
  if (name.empty()) refuse("不能设置 Font 类的 Name 属性");
  Access::changeStyle(range_, [&](spreadsheet::Style& s) { s.font.name = name; });
}
double Font::Size() const {
  return Access::firstStyle(range_).font.size;
}
void Font::Size(double points) {
  if (points < 1 || points > 409) refuse("不能设置 Font 类的 Size 属性: 字号须在 1 到 409 之间");
  Access::changeStyle(range_, [&](spreadsheet::Style& s) { s.font.size = points; });
}
bool Font::Bold() const {
  return Access::firstStyle(range_).font.bold;
}
void Font::Bold(bool on) {
  Access::changeStyle(range_, [&](spreadsheet::Style& s) { s.font.bold = on; });
}
long Font::Color() const {
  const auto& color = Access::firstStyle(range_).font.color;
  // A style with no font color reads 0.
  return color ? color->colorNumber() : 0;
}
void Font::Color(long color) {
  // Accepts 0 to 0xFFFFFF.
  if (color < 0 || color > 0xFFFFFF) refuse("不能设置 Font 类的 Color 属性");
  Access::changeStyle(range_, [&](spreadsheet::Style& s) {
    s.font.color = spreadsheet::Rgb::fromColorNumber(color);
  });
}

Interior::Interior(const Range& range) : range_(range) {}
long Interior::Color() const {
  const auto& fill = Access::firstStyle(range_).fill;
  // A style with no fill reads kNoFill.
  return fill ? fill->colorNumber() : kNoFill;
}
void Interior::Color(long color) {
  if (color < 0 || color > 0xFFFFFF) refuse("不能设置 Interior 类的 Color 属性");
  Access::changeStyle(
      range_, [&](spreadsheet::Style& s) { s.fill = spreadsheet::Rgb::fromColorNumber(color); });
}
void Interior::ColorIndex(int index) {
  // 0 or kNoFill removes the fill; any other index must lie between 1 and the palette size.
  if (index == 0 || index == kNoFill) {
    Access::changeStyle(range_, [](spreadsheet::Style& s) { s.fill.reset(); });
    return;
  }
  if (index < 1 || index > static_cast<int>(spreadsheet::kStandardPalette.size()))
    refuse("不能设置 Interior 类的 ColorIndex 属性");
  const auto rgb = paletteColor(index);
  Access::changeStyle(range_, [&](spreadsheet::Style& s) { s.fill = rgb; });
}

Borders::Borders(const Range& range) : range_(range) {}
void Borders::LineStyle(XlLineStyle style) {
  using B = spreadsheet::BorderStyle;
  B line;
  switch (style) {
    case XlLineStyle::xlContinuous:
      line = B::Thin;
      break;
    case XlLineStyle::xlNone:
      line = B::None;
      break;
    case XlLineStyle::xlDash:
      line = B::Dashed;
      break;
    case XlLineStyle::xlDot:
      line = B::Dotted;
      break;
    case XlLineStyle::xlDouble:
      line = B::Double;
      break;
    default:
      refuse("不能设置 Borders 类的 LineStyle 属性: " + std::to_string(numberOf(style)));
  }
  // xlContinuous maps to Thin, but when the left border already holds a solid weight, that weight
  // is put on all four sides. Weight(xlThick) followed by LineStyle(xlContinuous) leaves Thick
  // borders.
  Access::changeStyle(range_, [&](spreadsheet::Style& s) {
    // A continuous line keeps a weight set before.
    if (line == B::Thin && s.borders.left.style != B::None && s.borders.left.style != B::Dashed &&
        s.borders.left.style != B::Dotted && s.borders.left.style != B::Double) {
      return setAllSides(s.borders, s.borders.left.style);
    }
    setAllSides(s.borders, line);
  });
}
XlLineStyle Borders::LineStyle() const {
  using B = spreadsheet::BorderStyle;
  // Only the first cell's left border is read; every solid weight reads as xlContinuous.
  switch (Access::firstStyle(range_).borders.left.style) {
    case B::None:
      return XlLineStyle::xlNone;
    case B::Dashed:
      return XlLineStyle::xlDash;
    case B::Dotted:
      return XlLineStyle::xlDot;
    case B::Double:
      return XlLineStyle::xlDouble;
    default:
      return XlLineStyle::xlContinuous;
  }
}
void Borders::Weight(XlBorderWeight weight) {
  using B = spreadsheet::BorderStyle;
  B line;
  switch (weight) {
    case XlBorderWeight::xlHairline:
      line = B::Hair;
      break;
    case XlBorderWeight::xlThin:
      line = B::Thin;
      break;
    case XlBorderWeight::xlMedium:
      line = B::Medium;
      break;
    case XlBorderWeight::xlThick:
      line = B::Thick;
      break;
    default:
      refuse("不能设置 Borders 类的 Weight 属性: " + std::to_string(numberOf(weight)));
  }
  // The chosen weight replaces the style on all four sides.
  Access::changeStyle(range_, [&](spreadsheet::Style& s) { setAllSides(s.borders, line); });
}

}  // namespace sheetapp
