#pragma once
// A sheet's PageSetup as step code sets it. Margins are passed in points (from
// Application::InchesToPoints) and kept in inches in the workbook. Setting FitToPagesWide
// or FitToPagesTall switches the sheet from a zoom to fitting pages, so the pages come out
// as many wide and tall as asked.

#include <string>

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
  void LeftHeader(const std::string& text) { setup().leftHeader = text; }
  void CenterHeader(const std::string& text) { setup().centerHeader = text; }
  void RightHeader(const std::string& text) { setup().rightHeader = text; }
  void LeftFooter(const std::string& text) { setup().leftFooter = text; }
  void CenterFooter(const std::string& text) { setup().centerFooter = text; }
  void RightFooter(const std::string& text) { setup().rightFooter = text; }
  void Orientation(int orientation);  // xlPortrait, xlLandscape
  void PaperSize(int paper);
  void Zoom(int percent);  // 10 to 400
  void Zoom(bool on);      // false: fit to pages
  void FitToPagesWide(int pages);
  void FitToPagesWide(bool on);  // false: as many as needed
  void FitToPagesTall(int pages);
  void FitToPagesTall(bool on);
  void LeftMargin(double points) { setup().leftMargin = inches(points); }
  void RightMargin(double points) { setup().rightMargin = inches(points); }
  void TopMargin(double points) { setup().topMargin = inches(points); }
  void BottomMargin(double points) { setup().bottomMargin = inches(points); }
  void HeaderMargin(double points) { setup().headerMargin = inches(points); }
  void FooterMargin(double points) { setup().footerMargin = inches(points); }
  double LeftMargin() const;
  double BottomMargin() const;
  void CenterHorizontally(bool on) { setup().centerHorizontally = on; }
  void CenterVertically(bool on) { setup().centerVertically = on; }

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
