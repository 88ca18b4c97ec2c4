#include "platform/printing/text_printing.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <algorithm>
#include <vector>

#include "platform/printing/font_mapping.h"
#include "platform/printing/print_job.h"
#include "platform/spreadsheet/semantics/display_columns.h"

namespace printing {
namespace {

constexpr double kMargin = 54;  // points (0.75 inch) on every side of A4

// Text starting at a column of the grid.
struct Piece {
  int column;
  QString text;
  bool wide;  // one full-width character
};
using GridLine = std::vector<Piece>;

// A line of the manual on the screen's column grid: a full-width character takes two
// columns, any other one; a line wider than the paper goes on below.
std::vector<GridLine> onGrid(const QString& line, int maxColumns) {
  std::vector<GridLine> rows(1);
  int column = 0;
  bool lastWide = true;
  for (qsizetype i = 0; i < line.size();) {
    const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
    const QString c = line.mid(i, length);
    i += length;
    const int columns = sheetapp::displayColumns(c.toUtf8().toStdString());
    if (column > 0 && column + columns > maxColumns) {
      rows.emplace_back();
      column = 0;
      lastWide = true;
    }
    // Runs of narrow characters are drawn as one text; each wide one in its own two columns.
    if (columns == 1 && !lastWide) {
      rows.back().back().text += c;
    } else {
      rows.back().push_back({column, c, columns > 1});
    }
    lastWide = columns > 1;
    column += columns;
  }
  return rows;
}

}  // namespace

void printText(const QStringList& lines, const QFont& font, const QString& jobName) {
  const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Point);
  const QSizeF paper = page.fullRect(QPageLayout::Point).size();
  const double bottom = paper.height() - kMargin;

  PrintJob job(PrintDestination::fromEnvironment(), jobName, page);
  QPainter& painter = job.painter();
  const QFont paperFontOnDevice = paperFont(font, *painter.device());
  painter.setFont(paperFontOnDevice);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(paperFontOnDevice, painter.device());
  const double lineHeight = metrics.lineSpacing();
  const double column = metrics.horizontalAdvance(QLatin1Char('0'));
  const int maxColumns = std::max(1, static_cast<int>((paper.width() - 2 * kMargin) / column));
  double y = kMargin;
  for (const QString& line : lines) {
    for (const GridLine& row : onGrid(line, maxColumns)) {
      if (y + lineHeight > bottom && y > kMargin) {
        job.newPage(page);
        painter.setFont(paperFontOnDevice);
        painter.setPen(Qt::black);
        y = kMargin;
      }
      for (const Piece& piece : row) {
        // A wide character is centred in its two columns, whatever its own advance.
        const double x =
            kMargin + piece.column * column +
            (piece.wide ? (2 * column - metrics.horizontalAdvance(piece.text)) / 2 : 0);
        painter.drawText(QPointF(x, y + metrics.ascent()), piece.text);
      }
      y += lineHeight;
    }
  }
  job.finish();
}

}  // namespace printing
