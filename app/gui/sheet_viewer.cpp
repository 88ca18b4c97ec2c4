#include "app/gui/sheet_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/gui/sheet_canvas.h"
#include "platform/printing/sheet_printout.h"

namespace gui {

SheetViewer::SheetViewer(spreadsheet::WorkbookModel book, QString shownPath, QString filePath,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      book_(std::move(book)),
      shownPath_(std::move(shownPath)),
      filePath_(filePath.isEmpty() ? shownPath_ : std::move(filePath)),
      tabs_(new QTabWidget(this)),
      printButton_(new QPushButton(QStringLiteral("打印(&P)..."), this)),
      openButton_(new QPushButton(QStringLiteral("用默认程序打开(&O)"), this)) {
  setWindowTitle(shownPath_);
  for (int i = 0; i < book_.sheetCount(); ++i) {
    auto* scroll = new QScrollArea(tabs_);
    scroll->setWidget(new SheetCanvas(book_, book_.sheet(i), scroll));
    scroll->setBackgroundRole(QPalette::Base);
    tabs_->addTab(scroll, QString::fromStdString(book_.sheet(i).name()));
  }
  if (book_.activeSheet() >= 0 && book_.activeSheet() < book_.sheetCount()) {
    tabs_->setCurrentIndex(book_.activeSheet());
  }
  auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
  connect(printButton_, &QPushButton::clicked, this, &SheetViewer::showPrintPreview);
  connect(openButton_, &QPushButton::clicked, this, &SheetViewer::openWithDefaultApplication);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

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

SheetViewer* SheetViewer::open(spreadsheet::WorkbookModel book, QString shownPath, QString filePath,
                               QWidget* parent) {
  auto* viewer =
      new SheetViewer(std::move(book), std::move(shownPath), std::move(filePath), parent);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->placeOnScreen();
  viewer->show();
  // Opened for the user to look at: in front of the main window, with the keyboard focus.
  viewer->raise();
  viewer->activateWindow();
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
  if (index >= book_.sheetCount()) return;
  const printing::SheetPrintout printout(book_, index, QFileInfo(filePath_).fileName());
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

void SheetViewer::showPrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QFileInfo(filePath_).fileName());
  QPrintPreviewDialog preview(&printer, this);
  preview.setWindowTitle(QStringLiteral("打印预览 - ") + QFileInfo(filePath_).fileName());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, &SheetViewer::printCurrentSheet);
  preview.exec();
}

void SheetViewer::openWithDefaultApplication() {
  if (!QFileInfo::exists(filePath_) ||
      !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath_).absoluteFilePath()))) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("无法用默认程序打开文件：\r\n") + shownPath_);
  }
}

}  // namespace gui
