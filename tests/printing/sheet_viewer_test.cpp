/*
 * Checks SheetViewer on workbooks from makePrintSheet. The first test shows the window and checks
 * its title, tab names and buttons, cell sizes converted from points to screen pixels, and sampled
 * pixel colours of fills and a border. The second prints the current sheet through a QPrinter into
 * a PDF and counts its pages. canvasOf reaches each tab's SheetCanvas through the QScrollArea that
 * holds it.
 */
#include "app/gui/sheet_viewer.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/gui/sheet_canvas.h"
#include "pdf_probe.h"
#include "print_fixtures.h"
#include "qt_app.h"

namespace gui {
namespace {

// Null when the tab's widget is not a QScrollArea holding a SheetCanvas, so callers check before
// use.
SheetCanvas* canvasOf(SheetViewer& viewer, int tab) {
  auto* scroll = qobject_cast<QScrollArea*>(viewer.tabs()->widget(tab));
  return scroll ? qobject_cast<SheetCanvas*>(scroll->widget()) : nullptr;
}

TEST(SheetViewer, ShowsEverySheetWithItsFormats) {
  printing::testing::ensureQtApplication();
  spreadsheet::WorkbookModel book = printing::testing::makePrintSheet(40, 5, 10);
  spreadsheet::SheetModel& second = book.addSheet("Sheet2");
  second.setValue(1, 1, spreadsheet::CellValue::text("第二页"));
  second.rowInfo(1).height = 45;
  book.setActiveSheet(0);

  // The first path is the one the title shows; the second points nowhere, yet both buttons are
  // expected enabled below.
  SheetViewer viewer(
      std::move(book),
      QStringLiteral("D:\\云泽 2025-09-25 盘点\\处理结果\\1、店铺初盘-复查打印表.xls"),
      QStringLiteral("/nonexistent/1、店铺初盘-复查打印表.xls"));
  viewer.show();
  EXPECT_EQ(viewer.windowTitle(),
            QStringLiteral("D:\\云泽 2025-09-25 盘点\\处理结果\\1、店铺初盘-复查打印表.xls"));
  ASSERT_EQ(viewer.tabs()->count(), 2);
  EXPECT_EQ(viewer.tabs()->tabText(0), QStringLiteral("复查表"));
  EXPECT_EQ(viewer.tabs()->tabText(1), QStringLiteral("Sheet2"));
  EXPECT_EQ(viewer.tabs()->currentIndex(), 0);
  EXPECT_TRUE(viewer.printButton()->isEnabled());
  EXPECT_TRUE(viewer.openButton()->isEnabled());

  SheetCanvas* canvas = canvasOf(viewer, 0);
  ASSERT_NE(canvas, nullptr);
  // Converts points to screen pixels: at 96 dpi this is 96 / 72 = 1.33 px per point.
  const double pixelsPerPoint = canvas->logicalDpiY() / 72.0;
  // Widths and heights as the application sizes them: 10 characters of 宋体 are 85 px at 96 dpi.
  EXPECT_NEAR(canvas->cellRect(3, 2).width(), 85 * 0.75 * pixelsPerPoint, 0.01);
  // The first row is 30 pt, 40 px at 96 dpi; the second sheet's row 1 keeps the 45 pt set above.
  EXPECT_NEAR(canvas->cellRect(1, 1).height(), 30 * pixelsPerPoint, 0.01);
  EXPECT_NEAR(canvasOf(viewer, 1)->cellRect(1, 1).height(), 45 * pixelsPerPoint, 0.01);

  const QImage shot = canvas->grab().toImage();
  auto colourNear = [&](int row, int col) {  // inside the cell, clear of its centred text
    const QRectF r = canvas->cellRect(row, col);
    // Samples 3 px in from the cell's top-left corner.
    return shot.pixelColor(qRound(r.left() + 3), qRound(r.top() + 3));
  };
  EXPECT_EQ(colourNear(1, 4), QColor(204, 204, 204));  // merged title, far from its text
  EXPECT_EQ(colourNear(2, 1), QColor(255, 192, 0));    // header
  EXPECT_EQ(colourNear(3, 5), QColor(173, 216, 230));  // odd rows light blue
  EXPECT_EQ(colourNear(4, 5), QColor(Qt::white));      // even rows white
  // A thin black border runs along the left edge of a data cell.
  const QRectF cell = canvas->cellRect(4, 3);
  // The pixel on the cell's left edge at mid-height; a lightness under 100 of 255 counts as dark.
  const QColor edge = shot.pixelColor(qRound(cell.left()), qRound(cell.center().y()));
  EXPECT_LT(edge.lightness(), 100) << edge.name().toStdString();
}

TEST(SheetViewer, PrintsTheCurrentSheetByItsPageSetup) {
  printing::testing::ensureQtApplication();
  QTemporaryDir dir;
  SheetViewer viewer(printing::testing::makePrintSheet(200), QStringLiteral("x.xls"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("preview.pdf")));
  // Paints the 200-row sheet into the PDF named above; its page count is checked only when pdfinfo
  // is present.
  viewer.printCurrentSheet(&printer);  // what the preview and its print button paint
  ASSERT_TRUE(QFileInfo(dir.filePath(QStringLiteral("preview.pdf"))).size() > 0);
  if (!printing::testing::havePoppler()) GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
  EXPECT_EQ(printing::testing::pdfPageCount(dir.filePath(QStringLiteral("preview.pdf"))), 4);
}

}  // namespace
}  // namespace gui
