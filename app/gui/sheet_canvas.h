#pragma once
// One worksheet on screen: its cells painted as on paper (with gridlines when the sheet
// shows them), with column letters and row numbers around them. Shown in a scroll area; only
// the visible rows and columns are painted.

#include <QWidget>
#include <memory>

#include "platform/printing/cell_painter.h"
#include "platform/printing/sheet_metrics.h"
#include "platform/spreadsheet/api/workbook_view.h"

namespace gui {

class SheetCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit SheetCanvas(const sheetapp::SheetView& sheet, QWidget* parent = nullptr);

  int shownRows() const { return rows_; }
  int shownColumns() const { return cols_; }
  // The cell's rectangle in widget pixels.
  QRectF cellRect(int row, int col) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double pixelsPerPoint() const;
  int rowAt(double y) const;
  int columnAt(double x) const;

  sheetapp::SheetView sheet_;
  int rows_;
  int cols_;
  std::unique_ptr<printing::SheetMetrics> metrics_;
  std::unique_ptr<printing::CellPainter> cells_;
};

}  // namespace gui
