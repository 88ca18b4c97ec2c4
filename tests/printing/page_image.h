#pragma once
// A printed page painted into an image, for tests that look at what a page shows.

#include <QImage>
#include <QPainter>

#include "platform/printing/sheet_printout.h"

namespace printing::testing {

// Page `index` (from 0) of `printout` on white paper at `dpi`.
inline QImage paintedPage(const SheetPrintout& printout, int index, double dpi) {
  const QSizeF paper = printout.layout().paperSize;
  QImage image(qRound(paper.width() * dpi / 72), qRound(paper.height() * dpi / 72),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  usePointUnits(painter);
  printout.paintPage(painter, index);
  return image;
}

}  // namespace printing::testing
