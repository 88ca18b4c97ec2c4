#pragma once
// The parts every print sheet of the program shares, for tests and benchmarks that build such
// sheets by hand: the merged title row, the header row and the A4 page set-up (one page wide,
// rows 1 and 2 on every page, the footers with a name field, page n of m and the date).

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/model/workbook_model.h"

namespace testsupport {

inline constexpr spreadsheet::Rgb kTitleGrey{204, 204, 204};
inline constexpr spreadsheet::Rgb kBandBlue{173, 216, 230};
inline constexpr const char* kPageNumberFooter =
    "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";

// Bold 16-point text, centred both ways, on the title grey.
inline spreadsheet::Style titleStyle() {
  spreadsheet::Style title;
  title.font.size = 16;
  title.font.bold = true;
  title.fill = kTitleGrey;
  title.horizontal = spreadsheet::HorizontalAlignment::Center;
  title.vertical = spreadsheet::VerticalAlignment::Center;
  return title;
}

// `style` showing its numbers in `format` ("@", "0", "0.00", ...).
inline spreadsheet::Style withNumberFormat(spreadsheet::Style style, std::string format) {
  style.numberFormat = std::move(format);
  return style;
}

// Row 1: `text` in A1, merged across `columns`, every title cell in `style`, 30 points high.
inline void putTitleRow(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet,
                        std::string_view text, int columns,
                        const spreadsheet::Style& style = titleStyle()) {
  const spreadsheet::StyleId id = book.styles().intern(style);
  for (int c = 1; c <= columns; ++c) sheet.setStyle(1, c, id);
  sheet.setValue(1, 1, spreadsheet::CellValue::text(std::string(text)));
  sheet.merges().push_back({{1, 1}, {1, columns}});
  sheet.rowInfo(1).height = 30;
}

// Row 2: one header text a column from A on, each in `style`.
inline void putHeaderRow(spreadsheet::WorkbookModel& book, spreadsheet::SheetModel& sheet,
                         const std::vector<std::string>& headers, const spreadsheet::Style& style) {
  const spreadsheet::StyleId id = book.styles().intern(style);
  for (int c = 1; c <= static_cast<int>(headers.size()); ++c) {
    sheet.setValue(2, c, spreadsheet::CellValue::text(headers[c - 1]));
    sheet.setStyle(2, c, id);
  }
}

struct PrintSheetFooters {
  std::string left = "&\"宋体,常规\"复查人:";
  std::string center = kPageNumberFooter;
  std::string right = "&\"宋体,常规\"日期:2025-09-25";
};

// A4 portrait, one page wide and as many tall as needed, margins 0.2/0.2/0.2/0.59 inch with
// the footer at 0.4, rows 1 and 2 repeated on every page.
inline void setPrintSheetPageSetup(spreadsheet::SheetModel& sheet,
                                   const PrintSheetFooters& footers = {},
                                   bool centerHorizontally = false) {
  spreadsheet::PageSetup& setup = sheet.pageSetup();
  setup.paperSize = spreadsheet::kPaperA4;
  setup.orientation = spreadsheet::Orientation::Portrait;
  setup.zoom.reset();
  setup.fitToPagesWide = 1;
  setup.fitToPagesTall = 0;
  setup.leftMargin = setup.rightMargin = setup.topMargin = 0.2;
  setup.bottomMargin = 0.59;
  setup.footerMargin = 0.4;
  setup.centerHorizontally = centerHorizontally;
  setup.printTitleRows = spreadsheet::RowSpan{1, 2};
  setup.leftFooter = footers.left;
  setup.centerFooter = footers.center;
  setup.rightFooter = footers.right;
}

}  // namespace testsupport
