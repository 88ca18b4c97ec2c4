#pragma once
// A worksheet's page set-up as the files store it (margins in inches).

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/types/cell_range.h"

namespace spreadsheet {

enum class Orientation { Portrait, Landscape };

inline constexpr int kPaperA4 = 9;

struct PageSetup {
  int paperSize = kPaperA4;  // the application's paper number (9 = A4)
  Orientation orientation = Orientation::Portrait;
  // Zoom in percent; nullopt: fit to pages, then fitToPagesWide/Tall apply (0 = automatic,
  // as the application's FitToPagesTall = False).
  std::optional<int> zoom = 100;
  int fitToPagesWide = 1;
  int fitToPagesTall = 1;
  double leftMargin = 0.7, rightMargin = 0.7, topMargin = 0.75, bottomMargin = 0.75;
  double headerMargin = 0.3, footerMargin = 0.3;
  bool centerHorizontally = false;
  bool centerVertically = false;
  // Header and footer sections with the application's codes (&P, &N, &"font,style", &&).
  std::string leftHeader, centerHeader, rightHeader;
  std::string leftFooter, centerFooter, rightFooter;
  // Headers and footers take the sheet's print scale, as the application prints them unless
  // the file says otherwise.
  bool scaleHeaderFooterWithSheet = true;
  std::optional<RowSpan> printTitleRows;
  std::optional<CellRange> printArea;
  bool printGridlines = false;
  // Manual page breaks: the rows that begin a new page, ascending. The application leaves
  // them out when it fits the sheet to pages.
  std::vector<int> rowBreaks;
  bool operator==(const PageSetup&) const = default;
};

}  // namespace spreadsheet
