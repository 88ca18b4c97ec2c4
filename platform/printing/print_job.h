#pragma once
// Where print jobs go and one job on its way there. Jobs go to the default printer, asked
// for explicitly (with no printer installed, a default QPrinter would quietly become a PDF
// printer), or, when the environment variable STOCKTAKE_PRINT_PDF_DIR names a folder, each
// job into a new PDF file in that folder: "<job name>_<yyyyMMdd-hhmmss>.pdf", with "_2",
// "_3", ... added when that name is taken. The folder is created when missing.

#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>
#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace printing {

inline constexpr const char* kPdfDirVariable = "STOCKTAKE_PRINT_PDF_DIR";

class PrintDestination {
 public:
  // The PDF folder when STOCKTAKE_PRINT_PDF_DIR is set and not empty, else the default
  // printer (which may be none). Read anew for every job.
  static PrintDestination fromEnvironment();
  static PrintDestination pdfFolder(const QString& folder);
  static PrintDestination printer(const QPrinterInfo& info);

  bool isPdfFolder() const { return !pdfFolder_.isEmpty(); }
  const QString& folder() const { return pdfFolder_; }
  const QPrinterInfo& printerInfo() const { return printer_; }

 private:
  QString pdfFolder_;
  QPrinterInfo printer_;
};

// A started print job. The painter's logical unit is one point of the paper, origin at the
// paper's top-left corner. Throws platform::Error (error_number::kPrinterError, Chinese
// description) when the job cannot start or finish; a PDF left unfinished is removed.
class PrintJob {
 public:
  PrintJob(const PrintDestination& destination, const QString& jobName, const QPageLayout& page);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  QPainter& painter() { return painter_; }
  void newPage(const QPageLayout& page);
  // Ends the document and sends it on.
  void finish();
  // The PDF written (empty for a printer job).
  const QString& outputFile() const { return outputFile_; }

 private:
  std::unique_ptr<QPagedPaintDevice> device_;
  QPainter painter_;
  QString outputFile_;
  bool finished_ = false;
};

// "<folder>/<job name>_<yyyyMMdd-hhmmss>.pdf", unused yet; characters a file name cannot
// hold become "_".
QString pdfPathFor(const QString& folder, const QString& jobName, const QDateTime& now);

}  // namespace printing
