// Our pages against LibreOffice's for the same .xls, written by our writer: at a fixed zoom
// and fitted to one page wide, as the print sheets are.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "pdf_probe.h"
#include "platform/error.h"
#include "platform/printing/sheet_printout.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "print_fixtures.h"
#include "qt_app.h"

namespace printing {
namespace {

// The PDF LibreOffice makes of `xls`, in `dir`; empty when the conversion failed.
QString convertWithLibreOffice(const QString& soffice, const QString& xls,
                               const QTemporaryDir& dir) {
  // The profile directory inside the temporary folder keeps the conversion apart from the user's
  // own LibreOffice settings.
  QProcess p;
  p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") +
                        dir.filePath(QStringLiteral("lo-profile")),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                    QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), xls});
  // A conversion still running after three minutes counts as failed.
  if (!p.waitForFinished(180000)) return {};
  // LibreOffice names its output after the input's base name in --outdir, so sheet20-0.xls becomes
  // sheet20-0.pdf; a missing file means the conversion failed.
  const QString pdf = dir.filePath(QFileInfo(xls).completeBaseName() + QStringLiteral(".pdf"));
  return QFileInfo::exists(pdf) ? pdf : QString();
}

TEST(LibreOffice, BreaksOurPrintSheetsIntoTheSamePages) {
  testing::ensureQtApplication();
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) not installed";
  QTemporaryDir dir;
  // Six runs in all: a fixed 100 % zoom and fit to one page wide, each with 20, 150 and 400 rows
  // of six columns of width 10.
  for (const bool fitToWidth : {false, true}) {
    for (const int rows : {20, 150, 400}) {
      spreadsheet::WorkbookModel book = testing::makePrintSheet(rows, 6, 10);
      auto& setup = book.sheet(0).pageSetup();
      if (fitToWidth) {
        // Fitting needs the zoom cleared; a tall count of 0 leaves the height free, so the rows
        // flow over as many pages as they need.
        setup.zoom = std::nullopt;
        setup.fitToPagesWide = 1;
        setup.fitToPagesTall = 0;
      } else {
        setup.zoom = 100;
      }
      // The file goes to LibreOffice through our own writer, so a page set-up field the writer
      // drops would show here as a different page count.
      const std::vector<std::uint8_t> bytes = spreadsheet::xls::writeXls(book);
      const QString xls =
          dir.filePath(QStringLiteral("sheet%1-%2.xls").arg(rows).arg(fitToWidth ? 1 : 0));
      QFile file(xls);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
      file.close();
      const QString pdf = convertWithLibreOffice(soffice, xls, dir);
      ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice did not convert " << xls.toStdString();
      EXPECT_EQ(testing::pdfPageCount(pdf), SheetPrintout(book, 0, xls).pageCount())
          << rows << " rows" << (fitToWidth ? ", one page wide" : ", zoom 100");
    }
  }
}

}  // namespace
}  // namespace printing
