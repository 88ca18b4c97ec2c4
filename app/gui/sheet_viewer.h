#pragma once
// The window that shows a saved workbook to the user, where the spreadsheet application
// would have been made visible with it: one tab per sheet with its formats (fills, fonts,
// borders, merges, widths, heights), printing with a preview, and opening the file in the
// desktop's default application. Non-modal; it owns its copy of the workbook.

#include <QString>
#include <QWidget>

#include "platform/spreadsheet/model/workbook_model.h"

class QPrinter;
class QPushButton;
class QTabWidget;

namespace gui {

class SheetViewer : public QWidget {
  Q_OBJECT

 public:
  // `shownPath` is the file's path as the program shows it (the window title); `filePath`
  // the file on this machine, opened by the default application (shownPath when empty).
  SheetViewer(spreadsheet::WorkbookModel book, QString shownPath, QString filePath = {},
              QWidget* parent = nullptr);

  // A viewer that deletes itself when closed, shown at once.
  static SheetViewer* open(spreadsheet::WorkbookModel book, QString shownPath,
                           QString filePath = {}, QWidget* parent = nullptr);

  const spreadsheet::WorkbookModel& workbook() const { return book_; }
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* printButton() const { return printButton_; }
  QPushButton* openButton() const { return openButton_; }

  // Paints the sheet of the current tab by its page set-up on `printer` (the preview's and
  // the print dialog's target).
  void printCurrentSheet(QPrinter* printer);

 public slots:
  void showPrintPreview();
  void openWithDefaultApplication();

 private:
  // Fits the window into the available area of the screen the user works on, centred.
  void placeOnScreen();

  spreadsheet::WorkbookModel book_;
  QString shownPath_;
  QString filePath_;
  QTabWidget* tabs_;
  QPushButton* printButton_;
  QPushButton* openButton_;
};

}  // namespace gui
