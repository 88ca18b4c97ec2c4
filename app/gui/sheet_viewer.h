#pragma once
// The window that shows a saved workbook to the user, where the spreadsheet application
// would have been made visible with it: one tab per sheet with its formats (fills, fonts,
// borders, merges, widths, heights), printing with a preview, and opening the file in the
// desktop's default application. Non-modal; it owns its copy of the workbook. One viewer per
// file: a file shown again is shown anew in the viewer that has it. Esc closes it.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include "platform/spreadsheet/api/opened_workbook.h"

class QPrinter;
class QPushButton;
class QTabWidget;

namespace gui {

class SheetViewer : public QWidget {
  Q_OBJECT

 public:
  // `shownPath` is the file's path as the program shows it (the window title); `filePath`
  // the file on this machine, opened by the default application (shownPath when empty).
  SheetViewer(sheetapp::OpenedWorkbook book, QString shownPath, QString filePath = {},
              QWidget* parent = nullptr);

  // A viewer that deletes itself when closed, shown at once.
  static SheetViewer* open(sheetapp::OpenedWorkbook book, QString shownPath, QString filePath = {},
                           QWidget* parent = nullptr);

  // The viewer showing the file at `filePath` (this machine's path), if one is open.
  static SheetViewer* findOpen(const QString& filePath);

  // Shows `book`, the file as it reads now, in place of the workbook shown; the sheet shown
  // stays in front when the new workbook has it.
  void replaceWorkbook(sheetapp::OpenedWorkbook book);
  // In front of the other windows with the keyboard focus, restored when minimised.
  void bringToFront();

  sheetapp::WorkbookView workbook() const { return book_.view(); }
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* printButton() const { return printButton_; }
  QPushButton* openButton() const { return openButton_; }

  // Paints the sheet of the current tab by its page set-up on `printer` (the preview's and
  // the print dialog's target).
  void printCurrentSheet(QPrinter* printer);
  // Names the print job after the file and `now`; a job that goes into a PDF file goes to
  // "<file name without extension>_<yyyyMMdd-hhmmss>.pdf": in the print folder when one is
  // configured, else (no printer installed) beside the file.
  void preparePrinter(QPrinter& printer, const QDateTime& now) const;

 public slots:
  void showPrintPreview();
  void openWithDefaultApplication();

 private:
  // Fits the window into the available area of the screen the user works on, centred.
  void placeOnScreen();
  // One tab per sheet of the workbook; `preferredSheet` in front when there is one so named,
  // else the workbook's active sheet.
  void showSheets(const QString& preferredSheet);

  sheetapp::OpenedWorkbook book_;
  QString shownPath_;
  QString filePath_;
  QTabWidget* tabs_;
  QPushButton* printButton_;
  QPushButton* openButton_;
};

}  // namespace gui
