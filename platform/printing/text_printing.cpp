#include "platform/printing/text_printing.h"

#include <QFontMetricsF>
#include <QPageSize>

#include "platform/printing/font_mapping.h"
#include "platform/printing/print_job.h"

namespace printing {
namespace {

constexpr double kMargin = 54;  // points (0.75 inch) on every side of A4

}  // namespace

void printText(const QStringList& lines, const QFont& font, const QString& jobName) {
  const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Point);
  const QSizeF paper = page.fullRect(QPageLayout::Point).size();
  const double width = paper.width() - 2 * kMargin;
  const double bottom = paper.height() - kMargin;

  PrintJob job(PrintDestination::fromEnvironment(), jobName, page);
  QPainter& painter = job.painter();
  const QFont paperFontOnDevice = paperFont(font, *painter.device());
  painter.setFont(paperFontOnDevice);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(paperFontOnDevice, painter.device());
  const double lineHeight = metrics.lineSpacing();
  double y = kMargin;
  for (const QString& line : lines) {
    // A line wider than the paper wraps rather than being cut off.
    const QRectF needed =
        metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWrapAnywhere | Qt::AlignLeft, line);
    const double height = std::max(lineHeight, needed.height());
    if (y + height > bottom && y > kMargin) {
      job.newPage(page);
      painter.setFont(paperFontOnDevice);
      painter.setPen(Qt::black);
      y = kMargin;
    }
    painter.drawText(QRectF(kMargin, y, width, height), Qt::TextWrapAnywhere | Qt::AlignLeft, line);
    y += height;
  }
  job.finish();
}

}  // namespace printing
