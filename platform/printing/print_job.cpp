/*
 * Opens a print job either on a new PDF file or on the default printer, and gives its painter
 * point units from the paper's top-left corner. The constructor begins the painter and opens the
 * first page, newPage opens each following page, and finish ends the document; for a PDF, finish
 * then mends the file's text map. Every failure is thrown as a printer error with a Chinese
 * description. A job destroyed before finish succeeds ends its painter and deletes its PDF.
 */
#include "platform/printing/print_job.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/error.h"
#include "platform/printing/pdf_text_map.h"
#include "platform/printing/sheet_printout.h"

namespace printing {
namespace {

// Dots per inch of the PDF device; usePointUnits scales the painter by this over 72.
constexpr int kPdfResolution = 1200;

[[noreturn]] void fail(const QString& description) {
  throw platform::Error(platform::error_number::kPrinterError, description.toStdString());
}

// Keeps only the last path part of the job name and replaces control characters and the characters
// <>:"/\|?* with "_". Leading dots are stripped and the name is cut to 120 characters; an empty
// result becomes "print". Example: "../a:b" gives "a:b" and then "a_b".
QString safeFileName(const QString& jobName) {
  QString name = QFileInfo(jobName).fileName().trimmed();
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c)) c = QLatin1Char('_');
  }
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  return name.isEmpty() ? QStringLiteral("print") : name.left(120);
}

}  // namespace

// Reads the variable on every call, so a change takes effect at the next job.
PrintDestination PrintDestination::fromEnvironment() {
  const QString folder = qEnvironmentVariable(kPdfDirVariable);
  if (!folder.isEmpty()) return pdfFolder(folder);
  return printer(QPrinterInfo::defaultPrinter());
}

PrintDestination PrintDestination::pdfFolder(const QString& folder) {
  PrintDestination d;
  d.pdfFolder_ = folder;
  return d;
}

PrintDestination PrintDestination::printer(const QPrinterInfo& info) {
  PrintDestination d;
  d.printer_ = info;
  return d;
}

QString pdfPathFor(const QString& folder, const QString& jobName, const QDateTime& now) {
  const QString base = QDir(folder).filePath(safeFileName(jobName) + QLatin1Char('_') +
                                             now.toString(QStringLiteral("yyyyMMdd-hhmmss")));
  QString path = base + QStringLiteral(".pdf");
  // The numbering starts at 2, so the second file written within the same second gets "_2" and the
  // first keeps the bare name.
  for (int n = 2; QFileInfo::exists(path); ++n) path = base + QStringLiteral("_%1.pdf").arg(n);
  return path;
}

PrintJob::PrintJob(const PrintDestination& destination, const QString& jobName,
                   const QPageLayout& page) {
  if (destination.isPdfFolder()) {
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(destination.folder())) {
      fail(QStringLiteral("打印机错误：无法创建PDF输出文件夹“%1”").arg(destination.folder()));
    }
    // The path is stored before the painter begins, so that a failed start, and the destructor,
    // can delete the file.
    outputFile_ = pdfPathFor(destination.folder(), jobName, QDateTime::currentDateTime());
    auto writer = std::make_unique<QPdfWriter>(outputFile_);
    writer->setTitle(jobName);
    writer->setResolution(kPdfResolution);
    writer->setPageLayout(page);
    device_ = std::move(writer);
    if (!painter_.begin(device_.get())) {
      device_.reset();
      QFile::remove(outputFile_);
      fail(QStringLiteral("打印机错误：无法写入PDF文件“%1”").arg(outputFile_));
    }
  } else {
    // An empty printer info means no default printer was found, and the job is refused rather than
    // falling back to another output.
    const QPrinterInfo& info = destination.printerInfo();
    if (info.isNull()) {
      fail(QStringLiteral("打印机错误：未找到默认打印机，请安装或连接打印机后重试"));
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(jobName);
    // Full page puts the painter's origin at the paper's corner, not at the printable area's,
    // which the point units rely on.
    printer->setFullPage(true);
    printer->setPageLayout(page);
    printer->setCopyCount(1);
    QPrinter* raw = printer.get();
    device_ = std::move(printer);
    // raw is kept because device_ only knows QPagedPaintDevice. A printer that reports a
    // non-native output format is refused just like one whose painter will not begin.
    if (raw->outputFormat() != QPrinter::NativeFormat || !painter_.begin(raw)) {
      fail(QStringLiteral("打印机错误：打印机“%1”无法开始打印作业").arg(info.printerName()));
    }
  }
  // This must come after begin, because it reads the DPI of the device the active painter is on.
  usePointUnits(painter_);
}

// Runs the cleanup only when finish never succeeded. A printer job has an empty outputFile_, so no
// file is removed for it.
PrintJob::~PrintJob() {
  if (finished_) return;
  if (painter_.isActive()) painter_.end();
  if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
}

void PrintJob::newPage(const QPageLayout& page) {
  // The layout is set before newPage, so the new page gets it. The transform is then reset to
  // points on the new page.
  device_->setPageLayout(page);
  if (!device_->newPage()) fail(QStringLiteral("打印机错误：无法开始新的一页"));
  usePointUnits(painter_);
}

void PrintJob::finish() {
  // The painter is ended first for both kinds of job; a false result counts as failure. A failed
  // finish leaves finished_ false, so the destructor still deletes the PDF.
  const bool ended = painter_.end();
  if (auto* printer = dynamic_cast<QPrinter*>(device_.get())) {
    if (!ended || printer->printerState() == QPrinter::Error) {
      fail(QStringLiteral("打印机错误：打印作业未能发送到打印机“%1”").arg(printer->printerName()));
    }
  } else if (!ended || QFileInfo(outputFile_).size() == 0) {
    fail(QStringLiteral("打印机错误：无法写入PDF文件“%1”").arg(outputFile_));
  } else {
    // The count of repaired entries is not used.
    repairPdfTextMap(outputFile_);
  }
  finished_ = true;
}

}  // namespace printing
