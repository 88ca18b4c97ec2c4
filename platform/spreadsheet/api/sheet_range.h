#pragma once
// Range, and the Font, Interior and Borders of a range, as step code calls them:
//
//   sheet.Cells(r, 2).Value(), sheet.Cells(r, "B").Value("'00123")
//   sheet.Range("A1:C5").Font().Bold(true), sheet.Range("A2:J9").Interior().Color(rgb)
//   sheet.Cells(sheet.Rows().Count(), "B").End(XlDirection::xlUp).Row()
//   ValueTable t = sheet.Range("A2:I100").Values();  sheet.Range("A2:I100").Values(t);
//
// A Range is a small value (workbook, sheet, cell block); it stays valid while its workbook
// is open. Texts written through Value/Values are taken as the application takes typed
// entries (valueFromEntry): "'x" stores the text "x"; a number text becomes a number unless
// the cell's number format is "@". Formats set on a range go through the workbook's style
// table; on whole rows or columns they also become the row or column format.
// Errors are platform::Error with the application's numbers (1004 refused operation).

#include <functional>
#include <string>

#include "platform/spreadsheet/api/sheet_constants.h"
#include "platform/spreadsheet/api/value_table.h"
#include "platform/spreadsheet/types/cell_range.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet {
class SheetModel;
}

namespace sheetapp {

class Workbook;
class Font;
class Interior;
class Borders;
namespace detail {
struct Access;
}

class Range {
 public:
  // What Count() counts and what Rows()/Columns() made of the range.
  enum class Kind { Cells, Rows, Columns };

  // Values.
  spreadsheet::CellValue Value() const;  // the first cell's
  // Into every cell. A text is read as a typed entry: "'x" stores "x", and a text that looks
  // like a number becomes a number unless the cell's format is "@". To copy a value exactly
  // as it is, use Copy and PasteSpecial(XlPasteType::xlPasteValues).
  void Value(const spreadsheet::CellValue& value);
  void Value(const char* text);
  void Value(const std::string& text);
  void Value(double number);
  void Value(int number);
  void Value(bool flag);
  ValueTable Values() const;  // the block's values, empty cells as empty values
  // Writes the table from the first cell, texts read as typed entries as by Value; cells of
  // the range beyond a smaller table get #N/A, as the application fills an array that is
  // too short.
  void Values(const ValueTable& table);
  void ClearContents();  // values only; formats stay

  // Position and shape.
  int Row() const { return area_.first.row; }
  int Column() const { return area_.first.col; }
  long long Count() const;
  sheetapp::Range Rows() const;
  sheetapp::Range Rows(int index) const;
  sheetapp::Range Columns() const;
  sheetapp::Range Columns(int index) const;
  sheetapp::Range EntireRow() const;
  sheetapp::Range Cells(int row, int column) const;  // relative to the first cell
  sheetapp::Range Resize(int rows, int columns) const;
  // From the first cell in xlUp, xlDown, xlToLeft or xlToRight, as Ctrl+arrow moves: to the
  // end of the run of filled cells it stands in, or else to the next filled cell, or else to
  // the sheet's edge. (From the last row of a column filled to the sheet's end, End(xlUp)
  // gives the top of that run, as in the application.)
  sheetapp::Range End(XlDirection direction) const;
  std::string Address(bool rowAbsolute = true, bool columnAbsolute = true) const;

  // Structure.
  // Whole rows or columns only (else 1004); inserted rows take the format of the row above,
  // inserted columns that of the column to the left. Both empty the clipboard.
  void Insert();
  void Delete();
  void Merge();  // keeps the first cell's value only and replaces merges it overlaps
  // Whether a merged area covers any cell of the range.
  bool MergeCells() const;
  // Undoes every merged area that overlaps the range; each value stays in its area's first
  // cell.
  void UnMerge();
  // Whole rows or columns only (else 1004): true when every one of them is hidden (a row
  // 0 points high, or a column 0 wide, counts as hidden). Showing gives a row or column of
  // no height or width the default one.
  bool Hidden() const;
  void Hidden(bool hidden);
  // Values and formats (without a destination: to the application's clipboard).
  void Copy(const sheetapp::Range& destination) const;
  void Copy() const;
  // xlPasteFormats, xlPasteValues or xlPasteAll of the clipboard onto the block of the same
  // size at this range's first cell. Values come over exactly as they are (a text that looks
  // like a number stays a text); whole rows and columns bring their heights and widths.
  void PasteSpecial(XlPasteType paste = XlPasteType::xlPasteAll);

  // Formats.
  void HorizontalAlignment(XlHAlign alignment);
  XlHAlign HorizontalAlignment() const;
  void VerticalAlignment(XlVAlign alignment);
  XlVAlign VerticalAlignment() const;
  void WrapText(bool on);
  bool WrapText() const;
  sheetapp::Font Font() const;
  sheetapp::Interior Interior() const;
  sheetapp::Borders Borders() const;
  void NumberFormat(const std::string& format);
  std::string NumberFormat() const;
  void ColumnWidth(double width);
  double ColumnWidth() const;
  void RowHeight(double points);
  double RowHeight() const;
  // Columns() fit widths, anything else fits row heights.
  void AutoFit();

  // Sorts the rows of the range by the column of key1's first cell, stably, ascending unless
  // xlDescending, with no header row unless header is xlYes; texts in pinyin order, case
  // ignored (the defaults of Worksheet.Sort).
  void Sort(const sheetapp::Range& key1, XlSortOrder order1 = XlSortOrder::xlAscending,
            XlYesNoGuess header = XlYesNoGuess::xlNo);

 private:
  friend struct detail::Access;
  Range(Workbook& book, spreadsheet::SheetModel& sheet, spreadsheet::CellRange area,
        Kind kind = Kind::Cells);
  spreadsheet::SheetModel& sheet() const;  // raises 1004 once the workbook is closed
  bool isWholeRows() const;
  bool isWholeColumns() const;
  // Gives every cell of the range (and the row or column format of whole rows or columns)
  // the style that `change` makes of its current one.
  void changeStyle(const std::function<void(spreadsheet::Style&)>& change) const;
  const spreadsheet::Style& firstStyle() const;
  void checkCellCount() const;
  sheetapp::Range make(spreadsheet::CellRange area, Kind kind = Kind::Cells) const;

  Workbook* book_;
  spreadsheet::SheetModel* sheet_;
  spreadsheet::CellRange area_;
  Kind kind_;
};

class Font {
 public:
  explicit Font(const Range& range);
  std::string Name() const;
  void Name(const std::string& name);
  double Size() const;
  void Size(double points);
  bool Bold() const;
  void Bold(bool on);
  long Color() const;  // R + 256·G + 65536·B
  void Color(long color);

 private:
  Range range_;
};

class Interior {
 public:
  explicit Interior(const Range& range);
  // Color() of a cell without fill, the application's xlNone; ColorIndex(kNoFill) removes it.
  static constexpr long kNoFill = -4142;
  long Color() const;  // R + 256·G + 65536·B, or kNoFill
  void Color(long color);
  // A colour of the standard palette, 1 to 56; 0 or kNoFill remove the fill.
  void ColorIndex(int index);

 private:
  Range range_;
};

// The borders of every cell of the range: outer edges and inner lines.
class Borders {
 public:
  explicit Borders(const Range& range);
  // xlContinuous draws thin lines (or keeps the weight set before), xlNone removes them.
  void LineStyle(XlLineStyle style);
  XlLineStyle LineStyle() const;
  void Weight(XlBorderWeight weight);

 private:
  Range range_;
};

}  // namespace sheetapp
