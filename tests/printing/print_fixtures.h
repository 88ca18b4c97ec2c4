#pragma once
// Small workbooks shaped like the program's print sheets, built in memory.

#include <string>

#include "platform/spreadsheet/model/workbook_model.h"

namespace printing::testing {

// A print sheet as the steps lay it out: a merged title row (height 30), a header row with
// an orange fill, `dataRows` banded data rows in 宋体 12 with borders, `columns` columns of
// width `columnWidth`, A4 portrait, one page wide, rows 1-2 repeated, the review footers.
inline spreadsheet::WorkbookModel makePrintSheet(int dataRows, int columns = 11,
                                                 double columnWidth = 10.0) {
  using namespace spreadsheet;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("复查表");
  Style title;
  title.font.size = 16;
  title.font.bold = true;
  title.fill = Rgb{204, 204, 204};
  title.horizontal = HorizontalAlignment::Center;
  title.vertical = VerticalAlignment::Center;
  Style header;
  header.font.size = 12;
  header.font.bold = true;
  header.fill = Rgb{255, 192, 0};
  header.horizontal = HorizontalAlignment::Center;
  header.vertical = VerticalAlignment::Center;
  const BorderLine thin{BorderStyle::Thin, std::nullopt};
  header.borders = {thin, thin, thin, thin};
  Style odd = header;
  odd.font.bold = false;
  odd.fill = Rgb{173, 216, 230};
  odd.wrapText = true;
  Style even = odd;
  even.fill.reset();
  const StyleId titleId = book.styles().intern(title);
  const StyleId headerId = book.styles().intern(header);
  const StyleId oddId = book.styles().intern(odd);
  const StyleId evenId = book.styles().intern(even);

  sheet.setValue(1, 1, CellValue::text("云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表"));
  for (int c = 1; c <= columns; ++c) sheet.setStyle(1, c, titleId);
  sheet.merges().push_back({{1, 1}, {1, columns}});
  sheet.rowInfo(1).height = 30;
  for (int c = 1; c <= columns; ++c) {
    sheet.setValue(2, c, CellValue::text("列" + std::to_string(c)));
    sheet.setStyle(2, c, headerId);
    sheet.column(c).width = columnWidth;
  }
  for (int r = 3; r < 3 + dataRows; ++r) {
    sheet.setValue(r, 1, CellValue::number(r - 2));
    sheet.setValue(r, 2, CellValue::text("MT" + std::to_string(5000 + r)));
    sheet.setValue(r, 3, CellValue::text("商品名称" + std::to_string(r)));
    for (int c = 4; c <= columns; ++c) sheet.setValue(r, c, CellValue::number((r * c) % 17 - 5));
    for (int c = 1; c <= columns; ++c) sheet.setStyle(r, c, r % 2 == 1 ? oddId : evenId);
  }
  PageSetup& setup = sheet.pageSetup();
  setup.printTitleRows = RowSpan{1, 2};
  setup.leftFooter = "&\"宋体,常规\"复查人:";
  setup.centerFooter =
      "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";
  setup.rightFooter = "&\"宋体,常规\"日期:2025-09-25";
  setup.orientation = Orientation::Portrait;
  setup.zoom.reset();
  setup.fitToPagesWide = 1;
  setup.fitToPagesTall = 0;
  setup.leftMargin = setup.rightMargin = setup.topMargin = 0.2;
  setup.bottomMargin = 0.59;
  setup.footerMargin = 0.4;
  setup.paperSize = kPaperA4;
  return book;
}

}  // namespace printing::testing
