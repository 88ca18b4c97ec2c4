#pragma once
// A workbook of the application and its window:
//
//   auto& book = app.Workbooks().Open("D:\\…\\盘点报表-盘点差异.xls");
//   auto sheet = book.Sheets(1);            // or book.Sheets("Sheet1")
//   book.Windows(1).DisplayGridlines(false);
//   book.SaveAs("D:\\…\\1、店铺初盘-复查打印表.xls", XlFileFormat::xlExcel8);
//   book.Close(false);
//
// Workbook objects belong to their Application's Workbooks and stay addressable after
// Close; any use of a closed workbook (or of its sheets and ranges) raises 1004.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/spreadsheet/api/sheet_worksheet.h"
namespace spreadsheet {
class WorkbookModel;
}

namespace sheetapp {

class Application;
class Workbook;

class Window {
 public:
  explicit Window(Workbook& book) : book_(&book) {}
  // For the workbook's active sheet.
  void DisplayGridlines(bool on);
  bool DisplayGridlines() const;

 private:
  Workbook* book_;
};

class Sheets {
 public:
  explicit Sheets(Workbook& book) : book_(&book) {}
  int Count() const;
  Worksheet operator()(int index) const;
  Worksheet operator()(const std::string& name) const;
  // A new empty sheet after the last, named "SheetN" with the next free N.
  Worksheet Add() const;

 private:
  Workbook* book_;
};

class Workbook {
 public:
  std::string Name() const;      // the file name, or "工作簿N" for a new one
  std::string FullName() const;  // the Windows path, or Name() for a new one
  sheetapp::Sheets Sheets() { return sheetapp::Sheets(*this); }
  Worksheet Sheets(int index);  // from 1; 9 "下标越界" when missing
  Worksheet Sheets(const std::string& name);
  Worksheet ActiveSheet();
  Window Windows(int index);  // only window 1 exists
  void Activate();

  // Saves under a new name; without fileFormat in the format the workbook has (the one it
  // was opened in), with xlExcel8 or xlOpenXMLWorkbook converting to it.
  void SaveAs(const std::string& windowsPath,
              std::optional<XlFileFormat> fileFormat = std::nullopt);
  void Save();
  // Closes the workbook, saving it first when saveChanges is true and it may have changed
  // since it was last saved (a workbook closed right after SaveAs is not written again).
  void Close(bool saveChanges = false);
  bool IsOpen() const { return model_ != nullptr; }
  ~Workbook();

 private:
  friend struct detail::Access;
  // `windowsPath` is empty for a new workbook not yet saved.
  Workbook(Application& app, spreadsheet::WorkbookModel model, std::string windowsPath,
           bool readOnly);
  // Raises 1004 once closed. Every use of the model, through the workbook, its sheets,
  // ranges and page set-up, goes through here and counts as a change.
  spreadsheet::WorkbookModel& model();

  Application* app_;
  std::unique_ptr<spreadsheet::WorkbookModel> model_;
  std::string windowsPath_;
  bool readOnly_;
  bool saved_ = false;  // saved and not used since
  int untitledNumber_ = 1;
  std::map<const spreadsheet::SheetModel*, SortState> sortStates_;
};

}  // namespace sheetapp
