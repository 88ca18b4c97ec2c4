// A print sheet saved as .xls and opened again prints as it did before it was saved: the
// same pages, each with the same rows, scale, place on the paper, cells and footers.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "page_image.h"
#include "pdf_probe.h"
#include "platform/printing/qt_print_service.h"
#include "platform/printing/sheet_printout.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "print_fixtures.h"
#include "qt_app.h"

namespace printing {
namespace {

using testing::ensureQtApplication;

// Writes the book to .xls bytes and parses them straight back, giving the workbook a reopened
// saved file would hold; readXls gets the same file name the printouts below use.
spreadsheet::WorkbookModel savedAndReadBack(const spreadsheet::WorkbookModel& book) {
  return spreadsheet::xls::readXls(spreadsheet::xls::writeXls(book), "复查表.xls");
}

// One sheet shape: dataRows and columns go to makePrintSheet, and setUp changes the first sheet
// before the round trip, so whatever it sets must come back out of writeXls and readXls.
struct ReprintCase {
  const char* name;
  int dataRows;
  int columns;
  std::function<void(spreadsheet::SheetModel&)> setUp;
};

const ReprintCase kSheets[] = {
    // 1,061 items at 12 columns, the size of a real review sheet.
    {"review sheet", 1061, 12, [](spreadsheet::SheetModel&) {}},
    {"exception sheet: print area to the last item", 300, 13,
     [](spreadsheet::SheetModel& s) {
       s.pageSetup().printArea = spreadsheet::CellRange{{1, 1}, {302, 13}};
     }},
    {"a zoomed sheet with manual page breaks and gridlines", 120, 6,
     [](spreadsheet::SheetModel& s) {
       // Several page-setup fields change at once, so zoom, landscape, gridlines, two row breaks,
       // vertical centring and a header carrying a font code all have to survive the saved file.
       spreadsheet::PageSetup& p = s.pageSetup();
       p.zoom = 90;
       p.orientation = spreadsheet::Orientation::Landscape;
       p.printGridlines = true;
       p.rowBreaks = {30, 50};
       p.centerVertically = true;
       p.centerHeader = "&\"宋体,常规\"盘点 &D";
     }},
};

TEST(Reprint, ASavedSheetPrintsTheSamePagesAsBeforeSaving) {
  ensureQtApplication();
  // Both printouts get this same time, so date fields in headers and footers cannot differ between
  // them.
  const QDateTime now(QDate(2025, 9, 25), QTime(14, 30));
  for (const ReprintCase& c : kSheets) {
    SCOPED_TRACE(c.name);
    spreadsheet::WorkbookModel book = testing::makePrintSheet(c.dataRows, c.columns, 8);
    c.setUp(book.sheet(0));
    const spreadsheet::WorkbookModel reopened = savedAndReadBack(book);
    const SheetPrintout atStep(book, 0, QStringLiteral("复查表.xls"), now);
    const SheetPrintout reprint(reopened, 0, QStringLiteral("复查表.xls"), now);

    // At least two pages, so page breaks are compared too; the equal counts then make it valid to
    // read the same index from both layouts.
    ASSERT_GT(atStep.pageCount(), 1);
    ASSERT_EQ(reprint.pageCount(), atStep.pageCount());
    const SheetPageLayout& before = atStep.layout();
    const SheetPageLayout& after = reprint.layout();
    EXPECT_EQ(after.scale, before.scale);
    EXPECT_EQ(after.paperSize, before.paperSize);
    EXPECT_EQ(after.titleRows, before.titleRows);
    for (int i = 0; i < atStep.pageCount(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const PrintedPage& a = before.pages[i];
      const PrintedPage& b = after.pages[i];
      EXPECT_EQ(std::tie(b.firstRow, b.lastRow, b.firstCol, b.lastCol, b.withTitleRows),
                std::tie(a.firstRow, a.lastRow, a.firstCol, a.lastCol, a.withTitleRows));
      EXPECT_EQ(b.origin, a.origin);
      // Cells, fills, borders, header and footer, as painted.
      if (i < 3 || i == atStep.pageCount() - 1) {
        // Only pages 1 to 3 and the last are painted and compared as images, both at the same 50
        // passed to paintedPage; the other pages are checked by their rows, columns and origin
        // alone.
        EXPECT_TRUE(testing::paintedPage(reprint, i, 50) == testing::paintedPage(atStep, i, 50));
      }
    }
  }
}

// Prints the same review sheet twice through QtPrintService into a temporary PDF folder, once as
// built and once after the round trip, then compares the text of sampled pages.
TEST(Reprint, TheSavedReviewSheetGivesTheSamePdfAsPrintingAtTheStep) {
  ensureQtApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Set before printing and cleared again before any assertion can leave the test, so later tests
  // do not write into this folder.
  qputenv(kPdfDirVariable, dir.path().toUtf8());
  const spreadsheet::WorkbookModel book = testing::makePrintSheet(1061, 12, 8);
  QtPrintService service;
  service.printSheet(book, 0, "1、店铺初盘-复查打印表.xls");
  const QString atStep = service.lastOutputFile();
  service.printSheet(savedAndReadBack(book), 0, "1、店铺初盘-复查打印表.xls");
  const QString reprint = service.lastOutputFile();
  qunsetenv(kPdfDirVariable);
  // Different file names show the second print wrote a new file instead of replacing the first.
  ASSERT_NE(atStep, reprint);

  if (!testing::havePoppler()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  const int pages = testing::pdfPageCount(atStep);
  EXPECT_EQ(pages, SheetPrintout(book, 0, QStringLiteral("x.xls")).pageCount());
  ASSERT_EQ(testing::pdfPageCount(reprint), pages);
  // Samples pages 1, 14, 27 and so on; each must match its counterpart and carry the page-of-pages
  // footer, the 复查人 footer and the title rows' 列12.
  for (int page = 1; page <= pages; page += 13) {
    const QString text = testing::pdfPageText(reprint, page);
    EXPECT_EQ(text, testing::pdfPageText(atStep, page)) << "page " << page;
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("第 %1 页共%2页").arg(page).arg(pages)))
        << text.toStdString();
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("复查人:")));
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("列12"))) << "title rows, page " << page;
  }
}

}  // namespace
}  // namespace printing
