// The sheet viewer as a window the user handles: Esc closes it, the print preview opens large
// at the width of a page, and the PDF it prints is named after the sheet's file and the time.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/gui/sheet_viewer.h"
#include "gui_test_support.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace {

// Builds an Xls workbook with one sheet, "复查表", whose first column holds thirty texts from 货号1 to
// 货号30, giving the viewer and the preview something to show.
spreadsheet::WorkbookModel smallSheet() {
  spreadsheet::WorkbookModel book(spreadsheet::FileFormat::Xls);
  auto& sheet = book.addSheet("复查表");
  for (int row = 1; row <= 30; ++row) {
    sheet.setValue(row, 1, spreadsheet::CellValue::text("货号" + std::to_string(row)));
  }
  return book;
}

// Each test gets its own temporary folder. sheetFile names the sheet's file inside it, and a PDF
// falls back to that file's folder and name.
class SheetViewerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { guitest::ensureApplication(); }

  QTemporaryDir folder;
  QString sheetFile() const {
    return folder.filePath(QString::fromUtf8("1、店铺初盘-复查打印表.xls"));
  }
};

// QPointer becomes null if closing deletes the viewer, so the check accepts a viewer that is
// either deleted or hidden.
TEST_F(SheetViewerWindowTest, EscapeClosesTheViewerWhereverTheFocusIs) {
  QPointer<gui::SheetViewer> viewer = gui::SheetViewer::open(
      smallSheet(), QString::fromUtf8("D:\\1、店铺初盘-复查打印表.xls"), sheetFile());
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer, 1000));
  // Focus sits inside the tab's page, not on the viewer, so Escape must be handled for the whole
  // window.
  viewer->tabs()->currentWidget()->setFocus();
  QTest::keyClick(viewer->tabs()->currentWidget(), Qt::Key_Escape);
  EXPECT_TRUE(viewer == nullptr || !viewer->isVisible());
}

TEST_F(SheetViewerWindowTest, PreviewOpensLargeAtPageWidthAndItsPdfIsNamedAfterTheFile) {
  QTemporaryDir pdfs;
  // PDF output goes to a temporary folder through this variable. It is cleared right after the
  // click so later tests do not inherit it.
  qputenv("STOCKTAKE_PRINT_PDF_DIR", pdfs.path().toUtf8());
  gui::SheetViewer viewer(smallSheet(), QString::fromUtf8("D:\\1、店铺初盘-复查打印表.xls"),
                          sheetFile());
  viewer.show();
  guitest::DialogDriver driver;
  QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
  bool fitWidthChecked = false;
  QSize shownSize;
  QString pdf;
  // Runs while the modal preview is open: it reads the zoom mode, the fit-width action, the size
  // and the printer's output name, prints through the viewer so a PDF gets written, then rejects.
  driver.handle([&](QWidget* widget) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(widget);
    ASSERT_NE(preview, nullptr);
    zoom = preview->findChild<QPrintPreviewWidget*>()->zoomMode();
    fitWidthChecked = preview->findChild<QAction*>("fitWidthAction")->isChecked();
    shownSize = preview->size();
    pdf = preview->printer()->outputFileName();
    viewer.printCurrentSheet(preview->printer());  // what the preview's print button does
    preview->reject();
  });
  viewer.printButton()->click();
  qunsetenv("STOCKTAKE_PRINT_PDF_DIR");
  ASSERT_TRUE(driver.allHandled());
  EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
  EXPECT_TRUE(fitWidthChecked);
  const QSize area = viewer.screen()->availableGeometry().size();
  // Integer arithmetic sets the floor at 80 percent each way; a 1000-pixel-wide area, for example,
  // needs a preview at least 800 wide.
  EXPECT_GE(shownSize.width(), area.width() * 8 / 10);
  EXPECT_GE(shownSize.height(), area.height() * 8 / 10);

  EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(pdfs.path()).absolutePath());
  const QRegularExpression name(QString::fromUtf8("^1、店铺初盘-复查打印表_\\d{8}-\\d{6}\\.pdf$"));
  EXPECT_TRUE(name.match(QFileInfo(pdf).fileName()).hasMatch()) << pdf.toStdString();
  // A non-empty file shows that the print really wrote into the PDF.
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(SheetViewerWindowTest, APrintJobIsNamedAfterTheFileWithoutItsExtension) {
  gui::SheetViewer viewer(smallSheet(), QString::fromUtf8("D:\\1、店铺初盘-复查打印表.xls"),
                          sheetFile());
  QPrinter printer(QPrinter::HighResolution);
  // A fixed moment makes the name predictable. The .xls extension is dropped, then "_" is followed
  // by eight date digits, a hyphen and the time, so 14:30:07 appears as 143007.
  viewer.preparePrinter(printer, QDateTime(QDate(2025, 9, 25), QTime(14, 30, 7)));
  EXPECT_EQ(printer.docName(), QString::fromUtf8("1、店铺初盘-复查打印表_20250925-143007"));
  // Without a printer Qt prints into a PDF file: beside the sheet, under the same name.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    EXPECT_EQ(printer.outputFileName(),
              folder.filePath(QString::fromUtf8("1、店铺初盘-复查打印表_20250925-143007.pdf")));
  }
}

}  // namespace
