#pragma once
// Paints a block of a worksheet's cells as the application shows them: fills, gridlines
// (optional), values through their number formats in their fonts, colours, alignment and
// wrapping, text overflowing into empty neighbours, merged ranges, borders. The painter's
// logical unit is one point; the page renderer and the sheet viewer both use it.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <unordered_map>

#include "platform/printing/cell_text_layouts.h"
#include "platform/printing/sheet_metrics.h"
#include "platform/spreadsheet/api/workbook_view.h"

class QPainter;

namespace printing {

class CellPainter {
 public:
  struct Options {
    bool gridlines = false;
    QColor gridColor = QColor(208, 215, 229);
  };

  CellPainter(const sheetapp::SheetView& sheet, const SheetMetrics& metrics);

  // Paints the cells of `block` with the top-left corner of its first cell at `origin`.
  // Merged ranges reaching outside the block are painted whole, clipped to the block.
  void paintBlock(QPainter& painter, QPointF origin, const spreadsheet::CellRange& block,
                  const Options& options) const;

 private:
  struct Geometry;
  void paintFills(QPainter& painter, const Geometry& g, const Options& options) const;
  void paintTexts(QPainter& painter, const Geometry& g) const;
  void paintBorders(QPainter& painter, const Geometry& g) const;
  const QFont& fontFor(spreadsheet::StyleId id, const QPainter& painter) const;

  sheetapp::SheetView sheet_;
  const SheetMetrics& metrics_;
  mutable std::unordered_map<spreadsheet::StyleId, QFont> fonts_;
  mutable const void* fontDevice_ = nullptr;
  mutable CellTextLayouts layouts_;
};

}  // namespace printing
