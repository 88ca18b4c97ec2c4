#include "app/gui/sheet_viewer.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/gui/desktop_opener.h"
#include "app/gui/sheet_canvas.h"
#include "platform/printing/print_job.h"
#include "platform/printing/sheet_printout.h"

namespace gui {

namespace {

// The print preview takes this share of the screen's free area: a page fitted to its width
// reads without zooming.
constexpr double kPreviewScreenShare = 0.85;

QString absolute(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

}  // namespace

SheetViewer::SheetViewer(sheetapp::OpenedWorkbook book, QString shownPath, QString filePath,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      book_(std::move(book)),
      shownPath_(std::move(shownPath)),
      filePath_(filePath.isEmpty() ? shownPath_ : std::move(filePath)),
      tabs_(new QTabWidget(this)),
      printButton_(new QPushButton(QStringLiteral("打印(&P)..."), this)),
      openButton_(new QPushButton(QStringLiteral("用默认程序打开(&O)"), this)) {
  setWindowTitle(shownPath_);
  showSheets({});
  auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
  connect(printButton_, &QPushButton::clicked, this, &SheetViewer::showPrintPreview);
  connect(openButton_, &QPushButton::clicked, this, &SheetViewer::openWithDefaultApplication);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(printButton_);
  buttons->addWidget(openButton_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  resize(960, 680);
}

void SheetViewer::showSheets(const QString& preferredSheet) {
  const sheetapp::WorkbookView book = book_.view();
  int shown = book.activeSheet();
  for (int i = 0; i < book.sheetCount(); ++i) {
    const sheetapp::SheetView sheet = book.sheet(i);
    const QString name = QString::fromStdString(sheet.name());
    auto* scroll = new QScrollArea(tabs_);
    scroll->setWidget(new SheetCanvas(sheet, scroll));
    scroll->setBackgroundRole(QPalette::Base);
    tabs_->addTab(scroll, name);
    if (!preferredSheet.isEmpty() && name == preferredSheet) shown = i;
  }
  if (shown >= 0 && shown < book.sheetCount()) tabs_->setCurrentIndex(shown);
}

void SheetViewer::replaceWorkbook(sheetapp::OpenedWorkbook book) {
  const QString shownSheet = tabs_->tabText(tabs_->currentIndex());
  // The canvases paint the workbook they were made for: they go before it does.
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    delete page;
  }
  book_ = std::move(book);
  showSheets(shownSheet);
}

SheetViewer* SheetViewer::findOpen(const QString& filePath) {
  const QString wanted = absolute(filePath);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* viewer = qobject_cast<SheetViewer*>(window);
    // A viewer closed a moment ago is hidden until it is deleted.
    if (viewer != nullptr && viewer->isVisible() && absolute(viewer->filePath_) == wanted) {
      return viewer;
    }
  }
  return nullptr;
}

void SheetViewer::bringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

SheetViewer* SheetViewer::open(sheetapp::OpenedWorkbook book, QString shownPath, QString filePath,
                               QWidget* parent) {
  auto* viewer =
      new SheetViewer(std::move(book), std::move(shownPath), std::move(filePath), parent);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->placeOnScreen();
  viewer->show();
  // Opened for the user to look at: in front of the main window, with the keyboard focus.
  viewer->bringToFront();
  return viewer;
}

void SheetViewer::placeOnScreen() {
  // On the screen of the window the user works in, within the area not taken by panels.
  const QWidget* active = QApplication::activeWindow();
  const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame the window manager adds is not known before the window is shown; leave room.
  const QSize frame(16, 48);
  resize(size().boundedTo(area.size() - frame));
  move(area.x() + (area.width() - width() - frame.width()) / 2,
       area.y() + (area.height() - height() - frame.height()) / 2);
}

void SheetViewer::printCurrentSheet(QPrinter* printer) {
  const int index = std::max(0, tabs_->currentIndex());
  if (index >= book_.view().sheetCount()) return;
  const printing::SheetPrintout printout(book_.view(), index, QFileInfo(filePath_).fileName());
  printer->setFullPage(true);
  printer->setPageLayout(printout.pageLayout());
  QPainter painter;
  if (!painter.begin(printer)) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("打印失败！无法开始打印作业，请检查打印机。"));
    return;
  }
  for (int page = 0; page < printout.pageCount(); ++page) {
    if (page > 0) printer->newPage();
    printing::usePointUnits(painter);
    printout.paintPage(painter, page);
  }
  painter.end();
}

void SheetViewer::preparePrinter(QPrinter& printer, const QDateTime& now) const {
  const QFileInfo file(filePath_);
  const QString stamp = now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
  // The print dialog offers "<job name>.pdf" when the user prints to a file.
  printer.setDocName(file.completeBaseName() + QLatin1Char('_') + stamp);
  const auto destination = printing::PrintDestination::fromEnvironment();
  if (destination.isPdfFolder()) {
    printer.setOutputFileName(
        printing::pdfPathFor(destination.folder(), file.completeBaseName(), now));
  } else if (printer.outputFormat() == QPrinter::PdfFormat) {
    // No printer installed: Qt prints into a PDF file, which the preview asks a name for.
    printer.setOutputFileName(
        printing::pdfPathFor(file.absolutePath(), file.completeBaseName(), now));
  }
}

void SheetViewer::showPrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, QDateTime::currentDateTime());
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(QStringLiteral("打印预览 - ") + QFileInfo(filePath_).fileName());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, &SheetViewer::printCurrentSheet);
  if (const QScreen* shownOn = screen()) {
    preview.resize(shownOn->availableGeometry().size() * kPreviewScreenShare);
  }
  // Qt's preview names its zoom actions; "fit width" is its toolbar's own button.
  if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
    fitWidth->trigger();
  }
  preview.exec();
}

void SheetViewer::openWithDefaultApplication() {
  if (!QFileInfo::exists(filePath_) || !openWithDesktop(QUrl::fromLocalFile(absolute(filePath_)))) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("无法用默认程序打开文件：\r\n") + shownPath_);
  }
}

}  // namespace gui
