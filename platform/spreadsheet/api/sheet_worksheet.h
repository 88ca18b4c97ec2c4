#pragma once
// Worksheet and its Sort object as step code calls them:
//
//   auto sheet = book.Sheets(1);
//   int last = sheet.Cells(sheet.Rows().Count(), "B").End(XlDirection::xlUp).Row();
//   sheet.Sort().SortFields().Clear();
//   sheet.Sort().SortFields().Add(sheet.Range("B2:B" + n));
//   sheet.Sort().SetRange(sheet.Range("A2:K" + n));
//   sheet.Sort().Header(XlYesNoGuess::xlNo);  ...  sheet.Sort().Apply();
//
// A Worksheet is a small value; the sort settings live with the sheet, as in the
// application, so consecutive Sort() calls share them.

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/api/sheet_page_setup.h"
#include "platform/spreadsheet/api/sheet_range.h"

namespace sheetapp {

// The sort settings of one sheet.
struct SortState {
  struct Field {
    int column;
    bool descending;
  };
  std::vector<Field> fields;
  std::optional<spreadsheet::CellRange> range;
  XlYesNoGuess header = XlYesNoGuess::xlNo;
  bool matchCase = false;
  XlSortMethod sortMethod = XlSortMethod::xlPinYin;
};

class SortFields {
 public:
  void Clear() { state_->fields.clear(); }
  // Key: a range whose first column is the key column. SortOn: values only.
  void Add(const Range& key, XlSortOn sortOn = XlSortOn::xlSortOnValues,
           XlSortOrder order = XlSortOrder::xlAscending);
  int Count() const { return static_cast<int>(state_->fields.size()); }

 private:
  friend class SortObject;
  explicit SortFields(SortState& state) : state_(&state) {}
  SortState* state_;
};

// A sheet's Sort. Until set: no header row (xlNo), case ignored, texts in pinyin order, rows
// sorted top to bottom; the fields and range stay set for the next Apply.
class SortObject {
 public:
  sheetapp::SortFields SortFields() { return sheetapp::SortFields(*state_); }
  void SetRange(const Range& range);
  void Header(XlYesNoGuess header);  // xlGuess counts as xlNo
  void MatchCase(bool on) { state_->matchCase = on; }
  void Orientation(XlSortOrientation orientation);  // xlTopToBottom only (else 1004)
  void SortMethod(XlSortMethod method);
  // Sorts the rows of the range by the fields, stably, in the order the fields were added.
  void Apply();

 private:
  friend struct detail::Access;
  SortObject(Workbook& book, spreadsheet::SheetModel& sheet, SortState& state)
      : book_(&book), sheet_(&sheet), state_(&state) {}
  Workbook* book_;
  spreadsheet::SheetModel* sheet_;
  SortState* state_;
};

class Worksheet {
 public:
  std::string Name() const;
  // Refuses (1004) empty names, names over 31 characters, the characters []:*?/\ and the
  // name of another sheet of the workbook.
  void Name(const std::string& name);
  int Index() const;  // from 1
  void Activate();

  sheetapp::Range Cells(int row, int column) const;
  sheetapp::Range Cells(int row, const std::string& columnLetters) const;
  sheetapp::Range Cells() const;  // every cell
  sheetapp::Range Range(const std::string& a1) const;
  sheetapp::Range Range(const sheetapp::Range& first, const sheetapp::Range& last) const;
  sheetapp::Range Rows() const;
  sheetapp::Range Rows(int row) const;
  sheetapp::Range Rows(const std::string& rows) const;  // "2:7"
  sheetapp::Range Columns() const;
  sheetapp::Range Columns(int column) const;
  sheetapp::Range Columns(const std::string& columns) const;  // "A:C" or "B"
  sheetapp::Range UsedRange() const;
  // Deletes the whole rows listed, in ascending order without repeats, as one Delete of
  // their union (Union(Rows(3), Rows(7), ...).Delete) does: in one pass, however many rows.
  void DeleteRows(const std::vector<int>& rows) const;

  SortObject Sort() const;
  sheetapp::PageSetup PageSetup() const;
  // Prints through the application's print service, one copy.
  void PrintOut() const;

  // The workbook the sheet belongs to.
  Workbook& workbook() const { return *book_; }

 private:
  friend struct detail::Access;
  Worksheet(Workbook& book, spreadsheet::SheetModel& sheet) : book_(&book), sheet_(&sheet) {}
  spreadsheet::SheetModel& model() const;  // raises 1004 once the workbook is closed
  Workbook* book_;
  spreadsheet::SheetModel* sheet_;
};

}  // namespace sheetapp
