#pragma once
// Range, and the Font, Interior and Borders of a range, as step code calls them:
//
//   sheet.Cells(r, 2).Value(), sheet.Cells(r, "B").Value("'00123")
//   sheet.Range("A1:C5").Font().Bold(true), sheet.Range("A2:J9").Interior().Color(rgb)
//   sheet.Cells(sheet.Rows().Count(), "B").End(xlUp).Row()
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
#include "platform/spreadsheet/model/cell_range.h"
#include "platform/spreadsheet/model/cell_value.h"
#include "platform/spreadsheet/model/sheet_model.h"
#include "platform/spreadsheet/model/style.h"

namespace sheetapp {

class Workbook;
class Worksheet;
class Font;
class Interior;
class Borders;

class Range {
 public:
  // What Count() counts and what Rows()/Columns() made of the range.
  enum class Kind { Cells, Rows, Columns };

  Range(Workbook& book, spreadsheet::SheetModel& sheet, spreadsheet::CellRange area,
        Kind kind = Kind::Cells);

  // Values.
  spreadsheet::CellValue Value() const;             // the first cell's
  void Value(const spreadsheet::CellValue& value);  // into every cell
  void Value(const char* text);
  void Value(const std::string& text);
  void Value(double number);
  void Value(int number);
  void Value(bool flag);
  ValueTable Values() const;
  // Writes the table from the first cell; cells of the range beyond the table get #N/A.
  void Values(const ValueTable& table);
  void ClearContents();

  // Position and shape.
  int Row() const { return area_.first.row; }
  int Column() const { return area_.first.col; }
  long long Count() const;
  sheetapp::Range Rows() const;
  sheetapp::Range Rows(int index) const;
  sheetapp::Range Columns() const;
  sheetapp::Range Columns(int index) const;
  sheetapp::Range EntireRow() const;
  sheetapp::Range EntireColumn() const;
  sheetapp::Range Cells(int row, int column) const;  // relative to the first cell
  sheetapp::Range Offset(int rows, int columns) const;
  sheetapp::Range Resize(int rows, int columns) const;
  // From the first cell in xlUp, xlDown, xlToLeft or xlToRight, as Ctrl+arrow moves.
  sheetapp::Range End(int direction) const;
  std::string Address(bool rowAbsolute = true, bool columnAbsolute = true) const;
  sheetapp::Worksheet Worksheet() const;

  // Structure.
  void Insert();  // whole rows or columns only
  void Delete();  // whole rows or columns only
  void Merge();
  // Values and formats (without a destination: to the application's clipboard).
  void Copy(const sheetapp::Range& destination) const;
  void Copy() const;
  // xlPasteFormats, xlPasteValues or xlPasteAll of the clipboard onto this range.
  void PasteSpecial(int paste = xlPasteAll);

  // Formats.
  void HorizontalAlignment(int alignment);
  int HorizontalAlignment() const;
  void VerticalAlignment(int alignment);
  int VerticalAlignment() const;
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
  // Columns() or EntireColumn() fit widths, anything else fits row heights.
  void AutoFit();

  // One key, ascending or descending; header xlNo or xlYes.
  void Sort(const sheetapp::Range& key1, int order1 = 1, int header = 2);

  // For the engine's own objects.
  const spreadsheet::CellRange& area() const { return area_; }
  Kind kind() const { return kind_; }
  Workbook& workbook() const { return *book_; }
  spreadsheet::SheetModel& sheet() const;
  bool isWholeRows() const;
  bool isWholeColumns() const;
  // Gives every cell of the range (and the row or column format of whole rows or columns)
  // the style that `change` makes of its current one.
  void changeStyle(const std::function<void(spreadsheet::Style&)>& change) const;
  const spreadsheet::Style& firstStyle() const;

 private:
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
  long Color() const;  // xlNone (-4142) when the cell has no fill
  void Color(long color);
  // 0 or xlNone remove the fill.
  void ColorIndex(int index);

 private:
  Range range_;
};

// The borders of every cell of the range: outer edges and inner lines.
class Borders {
 public:
  explicit Borders(const Range& range);
  // xlContinuous (1) draws thin lines, xlNone removes them.
  void LineStyle(int style);
  int LineStyle() const;
  // xlHairline 1, xlThin 2, xlMedium -4138, xlThick 4.
  void Weight(int weight);

 private:
  Range range_;
};

}  // namespace sheetapp
