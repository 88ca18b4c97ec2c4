#pragma once
// Small workbooks shaped like the program's print sheets, built in memory.

#include <string>

#include "platform/spreadsheet/api/workbook_view.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "tests/support/print_sheet_builder.h"

namespace printing::testing {

// A print sheet as the steps lay it out: a merged title row (height 30), a header row with
// an orange fill, `dataRows` banded data rows in 宋体 12 with borders, `columns` columns of
// width `columnWidth`, A4 portrait, one page wide, rows 1-2 repeated, the review footers.
inline spreadsheet::WorkbookModel makePrintSheet(int dataRows, int columns = 11,
                                                 double columnWidth = 10.0) {
  using namespace spreadsheet;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("复查表");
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
  odd.fill = testsupport::kBandBlue;
  odd.wrapText = true;
  Style even = odd;
  even.fill.reset();
  const StyleId headerId = book.styles().intern(header);
  const StyleId oddId = book.styles().intern(odd);
  const StyleId evenId = book.styles().intern(even);

  testsupport::putTitleRow(book, sheet, "云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表",
                           columns);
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
  testsupport::setPrintSheetPageSetup(sheet);
  return book;
}

// The view of a workbook's first sheet, as the renderer reads it.
inline sheetapp::SheetView firstSheet(const spreadsheet::WorkbookModel& book) {
  return sheetapp::WorkbookView(book).sheet(0);
}

}  // namespace printing::testing
