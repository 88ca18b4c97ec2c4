// Renders a 5,000-row print sheet (laid out as the review sheets are: merged title, header,
// banded rows in 宋体 12 with borders, one page wide, title rows repeated, footers) into a PDF
// and prints the pages, the wall time and the time per 100 pages.
//
//   bench_print_render [ROWS] [OUTPUT_FOLDER]

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "platform/printing/qt_print_service.h"
#include "platform/printing/sheet_printout.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "tests/support/print_sheet_builder.h"

namespace {

// Builds the one-sheet workbook that is printed. It has a title row, a header row in row 2 and
// dataRows banded rows below them, with the print page setup applied last.
spreadsheet::WorkbookModel makeSheet(int dataRows) {
  using namespace spreadsheet;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("复查表");
  constexpr int kColumns = 12;
  const double widths[kColumns] = {5, 14, 26, 10, 10, 10, 10, 10, 12, 15, 10, 12};
  const BorderLine thin{BorderStyle::Thin, std::nullopt};
  Style header = testsupport::titleStyle();
  header.font.size = 12;
  header.fill = Rgb{255, 192, 0};
  header.borders = {thin, thin, thin, thin};
  header.wrapText = true;
  Style odd = header;
  odd.font.bold = false;
  odd.fill = testsupport::kBandBlue;
  Style even = odd;
  even.fill.reset();
  // Only the two interned ids are used for every data cell, so the style table stays at two band
  // entries however many rows there are.
  const StyleId bands[] = {book.styles().intern(odd), book.styles().intern(even)};
  testsupport::putTitleRow(book, sheet, "云泽国内出发店 2025-09-25 14:30 生成盘点表（初盘）复查表",
                           kColumns);
  std::vector<std::string> headers;
  for (int c = 1; c <= kColumns; ++c) {
    headers.push_back("表头" + std::to_string(c));
    sheet.column(c).width = widths[c - 1];
  }
  testsupport::putHeaderRow(book, sheet, headers, header);
  // Data starts in row 3, so column 1 numbers the rows from 1, and row 3 gets 1.
  for (int r = 3; r < 3 + dataRows; ++r) {
    sheet.setValue(r, 1, CellValue::number(r - 2));
    // Gives a 10-digit code per row, so row 3 gets "6901000003".
    sheet.setValue(r, 2, CellValue::text("690" + std::to_string(1000000 + r)));
    sheet.setValue(r, 3, CellValue::text("农夫山泉饮用天然水550ml-" + std::to_string(r)));
    // Row 3 gets "A-3-3" and row 47 gets "A-7-5".
    sheet.setValue(r, 4,
                   CellValue::text("A-" + std::to_string(r % 40) + "-" + std::to_string(r % 7)));
    // Values run from -7.5 to 14.5, and row 3, column 5 gives 15 % 23 - 7.5 = 7.5.
    for (int c = 5; c <= 9; ++c) sheet.setValue(r, c, CellValue::number((r * c) % 23 - 7.5));
    // Odd rows take the blue band and even rows the unfilled style, so row 3 is blue and row 4
    // plain.
    for (int c = 1; c <= kColumns; ++c) sheet.setStyle(r, c, bands[r % 2 == 1 ? 0 : 1]);
    sheet.rowInfo(r).height = 15;
  }
  testsupport::setPrintSheetPageSetup(sheet);
  return book;
}

}  // namespace

int main(int argc, char** argv) {
  // Defaults to the offscreen platform so the benchmark runs without a display, but a platform
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;
  QTemporaryDir scratch;
  // The temporary folder is deleted when scratch goes out of scope, so a PDF is kept only when a
  // folder argument is given.
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();

  QElapsedTimer build;
  build.start();
  const spreadsheet::WorkbookModel book = makeSheet(rows);
  // Building the sheet is timed on its own and left out of the print figures.
  const double buildMs = build.nsecsElapsed() / 1e6;

  QElapsedTimer timer;
  timer.start();
  const std::clock_t cpuStart = std::clock();
  printing::QtPrintService service([&] { return printing::PrintDestination::pdfFolder(folder); });
  service.printSheet(book, 0, "bench-review-sheet.xls");
  const double ms = timer.nsecsElapsed() / 1e6;
  const double cpuMs = (std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
  // The page count comes from a second layout made after both timers stopped, so it adds nothing
  // to the measured times.
  const int pages = printing::SheetPrintout(book, 0, QString()).pageCount();
  std::printf("rows: %d  pages: %d  sheet built: %.1f ms\n", rows, pages, buildMs);
  std::printf(
      "layout + render + PDF: wall %.1f ms (%.1f ms per 100 pages), CPU %.1f ms (%.1f ms "
      "per 100 pages)\n",
      ms, ms * 100.0 / pages, cpuMs, cpuMs * 100.0 / pages);
  std::printf("PDF: %s (%lld bytes)\n", qPrintable(service.lastOutputFile()),
              static_cast<long long>(QFileInfo(service.lastOutputFile()).size()));
  return 0;
}
