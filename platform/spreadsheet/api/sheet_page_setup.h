#pragma once
// A sheet's PageSetup as step code sets it. Margins are passed in points (from
// Application::InchesToPoints) and kept in inches in the workbook. Setting FitToPagesWide
// or FitToPagesTall switches the sheet from a zoom to fitting pages, so the pages come out
// as many wide and tall as asked.

#include <string>

#include "platform/spreadsheet/api/sheet_constants.h"
#include "platform/spreadsheet/types/page_setup.h"

namespace spreadsheet {
class SheetModel;
}

namespace sheetapp {
namespace detail {
struct Access;
}
class Workbook;

class PageSetup {
 public:
  void PrintTitleRows(const std::string& rows);  // "$1:$2"; "" removes them
  std::string PrintTitleRows() const;
  void PrintArea(const std::string& area);  // "$A$1:$J$40"; "" removes it
  std::string PrintArea() const;
  void LeftFooter(const std::string& text) { setup().leftFooter = text; }
  void CenterFooter(const std::string& text) { setup().centerFooter = text; }
  void RightFooter(const std::string& text) { setup().rightFooter = text; }
  void Orientation(XlPageOrientation orientation);
  void PaperSize(XlPaperSize paper);  // 1 to 255 (else 1004)
  void FitToPagesWide(int pages);
  void FitToPagesTall(int pages);
  void FitToPagesTall(bool on);  // false: as many pages tall as the sheet needs
  void LeftMargin(double points) { setup().leftMargin = inches(points); }
  void RightMargin(double points) { setup().rightMargin = inches(points); }
  void TopMargin(double points) { setup().topMargin = inches(points); }
  void BottomMargin(double points) { setup().bottomMargin = inches(points); }
  void FooterMargin(double points) { setup().footerMargin = inches(points); }
  void CenterHorizontally(bool on) { setup().centerHorizontally = on; }

 private:
  friend struct detail::Access;
  PageSetup(Workbook& book, spreadsheet::SheetModel& sheet) : book_(&book), sheet_(&sheet) {}
  // The sheet's set-up to change (1004 once the workbook is closed).
  spreadsheet::PageSetup& setup();
  static double inches(double points);
  Workbook* book_;
  spreadsheet::SheetModel* sheet_;
};

}  // namespace sheetapp
