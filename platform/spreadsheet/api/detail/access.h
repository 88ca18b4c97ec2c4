#pragma once
// The engine's own way behind the object API's handles: making handles from the model, the
// model behind a handle, and the state the application and its workbooks share. The public
// handles stay small and show no model; only the engine's api/ and the engine's tests include
// this header. Step code sees the object API alone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "platform/spreadsheet/semantics/lookup_index.h"

namespace sheetapp::detail {

struct Access {
  // Handles made from the model.
  static Range range(Workbook& book, spreadsheet::SheetModel& sheet, spreadsheet::CellRange area,
                     Range::Kind kind = Range::Kind::Cells) {
    return Range(book, sheet, area, kind);
  }
  static Worksheet worksheet(Workbook& book, spreadsheet::SheetModel& sheet) {
    return Worksheet(book, sheet);
  }
  static std::unique_ptr<Workbook> workbook(Application& app, spreadsheet::WorkbookModel model,
                                            std::string windowsPath, bool readOnly) {
    return std::unique_ptr<Workbook>(
        new Workbook(app, std::move(model), std::move(windowsPath), readOnly));
  }
  static SortObject sort(Workbook& book, spreadsheet::SheetModel& sheet) {
    return SortObject(book, sheet, book.sortStates_[&sheet]);
  }
  static PageSetup pageSetup(Workbook& book, spreadsheet::SheetModel& sheet) {
    return PageSetup(book, sheet);
  }

  // The model behind a handle; each raises 1004 once its workbook is closed.
  static spreadsheet::WorkbookModel& model(Workbook& book) { return book.model(); }
  static spreadsheet::SheetModel& sheet(const Range& range) { return range.sheet(); }

  // A range's block, workbook and formats.
  static const spreadsheet::CellRange& area(const Range& range) { return range.area_; }
  static Workbook& workbook(const Range& range) { return *range.book_; }
  static bool isWholeRows(const Range& range) { return range.isWholeRows(); }
  static bool isWholeColumns(const Range& range) { return range.isWholeColumns(); }
  static const spreadsheet::Style& firstStyle(const Range& range) { return range.firstStyle(); }
  static void changeStyle(const Range& range,
                          const std::function<void(spreadsheet::Style&)>& change) {
    range.changeStyle(change);
  }

  // What the application and its workbooks share.
  static Application& application(Workbook& book) { return *book.app_; }
  static void setUntitledNumber(Workbook& book, int n) { book.untitledNumber_ = n; }
  static const platform::DriveMap& drives(const Application& app) { return *app.drives_; }
  static void notify(Application& app, const std::string& notice) { app.notify(notice); }
  static spreadsheet::PrintService* printService(const Application& app) {
    return app.printService_;
  }
  static void setActiveWorkbook(Application& app, Workbook* book) { app.active_ = book; }
  static std::optional<Range>& clipboard(Application& app) { return app.clipboard_; }
  static void forgetLookups(Application& app) { app.lookups_.clear(); }
  // How many lookup indexes VLookup has built (each table once while it stays unchanged).
  static std::size_t lookupIndexesBuilt(const Application& app) { return app.lookupIndexesBuilt_; }
};

}  // namespace sheetapp::detail
