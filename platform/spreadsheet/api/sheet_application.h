#pragma once
// The spreadsheet application as the steps drive it: one instance per step run, hidden and
// without workbooks when new.
//
//   sheetapp::Application app(drives, printService);
//   app.DisplayAlerts(false);
//   auto& book = app.Workbooks().Open("D:\\…\\电子货架表.xlsx");
//   CellValue shelf = app.VLookup(CellValue::text(item), table, 2, false);
//
// Paths are in their Windows form ("D:\…"); the drive map turns them into host paths.
// Quit (or the end of the object) closes every workbook without saving.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/shell/drive_map.h"
#include "platform/spreadsheet/api/print_service.h"
#include "platform/spreadsheet/api/sheet_workbook.h"

namespace sheetapp {

class LookupIndex;

class Application;

class Workbooks {
 public:
  explicit Workbooks(Application& app) : app_(&app) {}
  // Raises 53, 70, 75, 76 or 1004 (not a workbook) with a description naming the file.
  Workbook& Open(const std::string& windowsPath, bool updateLinks = false, bool readOnly = false);
  // A new .xlsx workbook with one worksheet "Sheet1".
  Workbook& Add();
  int Count() const;  // the open workbooks

 private:
  friend class Application;
  void closeAll();
  Workbook& adopt(std::unique_ptr<Workbook> book);
  Application* app_;
  std::vector<std::unique_ptr<Workbook>> books_;
  int untitledCount_ = 0;
};

class Application {
 public:
  explicit Application(const platform::DriveMap& drives,
                       spreadsheet::PrintService* printService = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  sheetapp::Workbooks& Workbooks() { return workbooks_; }
  Workbook* ActiveWorkbook() { return active_; }

  bool Visible() const { return visible_; }
  void Visible(bool on) { visible_ = on; }
  bool DisplayAlerts() const { return displayAlerts_; }
  void DisplayAlerts(bool on) { displayAlerts_ = on; }
  bool ScreenUpdating() const { return screenUpdating_; }
  void ScreenUpdating(bool on) { screenUpdating_ = on; }
  XlCalculation Calculation() const { return calculation_; }
  void Calculation(XlCalculation mode);
  bool PrintCommunication() const { return printCommunication_; }
  void PrintCommunication(bool on) { printCommunication_ = on; }
  // false empties the clipboard of Range::Copy().
  void CutCopyMode(bool on);
  double InchesToPoints(double inches) const { return inches * 72.0; }

  // Exact match only (rangeLookup false; true raises 1004): the value in column `column` of
  // the table's row whose first cell equals `key`, #N/A on a miss, #REF! for a column past
  // the table, #VALUE! for a column below 1.
  spreadsheet::CellValue VLookup(const spreadsheet::CellValue& key, const Range& table, int column,
                                 bool rangeLookup);
  spreadsheet::CellValue VLookup(const std::string& key, const Range& table, int column,
                                 bool rangeLookup) {
    return VLookup(spreadsheet::CellValue::text(key), table, column, rangeLookup);
  }

  void Quit();

  // Where the instance reports what it changed on its own while opening a file (a text cut
  // to the longest a cell holds), as one line naming the file and the cell; the caller logs it.
  using NoticeHandler = std::function<void(const std::string&)>;
  void setNoticeHandler(NoticeHandler handler) { notices_ = std::move(handler); }

 private:
  friend struct detail::Access;
  using LookupKey = std::tuple<const spreadsheet::SheetModel*, int, int, int>;
  const LookupIndex& lookupIndex(const Range& table);

  const platform::DriveMap* drives_;
  spreadsheet::PrintService* printService_;
  NoticeHandler notices_;
  void notify(const std::string& notice) {
    if (notices_) notices_(notice);
  }
  sheetapp::Workbooks workbooks_;
  Workbook* active_ = nullptr;
  bool visible_ = false;
  bool displayAlerts_ = true;
  bool screenUpdating_ = true;
  XlCalculation calculation_ = XlCalculation::xlCalculationAutomatic;
  bool printCommunication_ = true;
  std::optional<Range> clipboard_;
  std::map<LookupKey, std::unique_ptr<LookupIndex>> lookups_;
  std::size_t lookupIndexesBuilt_ = 0;  // each table once while it stays unchanged
};

}  // namespace sheetapp
