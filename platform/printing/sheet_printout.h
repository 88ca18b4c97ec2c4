#pragma once
// One worksheet made into printed pages: the layout by its page set-up, and the painting of
// each page (title rows, body, header and footer) on any paged device or image.

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "platform/printing/cell_painter.h"
#include "platform/printing/page_layout.h"
#include "platform/spreadsheet/api/workbook_view.h"

class QPainter;

namespace printing {

class SheetPrintout {
 public:
  // `fileName` fills the &F code; `now` the &D and &T codes.
  SheetPrintout(const sheetapp::WorkbookView& book, int sheetIndex, QString fileName,
                QDateTime now = QDateTime::currentDateTime());

  // 0 when the sheet has nothing to print.
  int pageCount() const { return static_cast<int>(layout_.pages.size()); }
  const SheetPageLayout& layout() const { return layout_; }
  // The paper and orientation of every page, without device margins.
  QPageLayout pageLayout() const;

  // Paints page `index` (from 0). The painter's logical unit must be one point of the paper,
  // with the paper's top-left corner at the origin.
  void paintPage(QPainter& painter, int index) const;

 private:
  void paintHeaderFooter(QPainter& painter, int index) const;

  sheetapp::SheetView sheet_;
  QString fileName_;
  QDateTime now_;
  std::optional<spreadsheet::CellRange> range_;
  std::unique_ptr<SheetMetrics> metrics_;
  std::unique_ptr<CellPainter> cells_;
  SheetPageLayout layout_;
};

// Sets `painter` so that one logical unit is one point of the paper on its device.
void usePointUnits(QPainter& painter);

}  // namespace printing
