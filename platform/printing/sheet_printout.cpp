/*
 * Turns one sheet into pages. The constructor finds the printed range, caches sizes up to its last
 * row or the last title row, and lays the range out into pages. paintPage draws the title rows and
 * the body under the page's origin and scale, then restores the painter and draws the header and
 * footer in paper points. usePointUnits sets the point units every page painter needs.
 */
#include "platform/printing/sheet_printout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "platform/printing/font_mapping.h"
#include "platform/printing/header_footer.h"

namespace printing {
namespace {

enum class SectionPlace { Left, Center, Right };

}  // namespace

SheetPrintout::SheetPrintout(const sheetapp::WorkbookView& book, int sheetIndex, QString fileName,
                             QDateTime now)
    : sheet_(book.sheet(sheetIndex)), fileName_(std::move(fileName)), now_(std::move(now)) {
  // No range means nothing to print: the layout stays empty and pageCount is 0.
  range_ = printedRange(sheet_);
  int lastRow = range_ ? range_->last.row : 0;
  const int lastCol = range_ ? range_->last.col : 0;
  // Title rows may lie below the printed range, so the cached rows reach them too, up to the
  // sheet's last row.
  if (const auto& titles = sheet_.pageSetup().printTitleRows)
    lastRow = std::max(lastRow, titles->last);
  metrics_ = std::make_unique<SheetMetrics>(sheet_, std::min(lastRow, sheet_.maxRows()), lastCol);
  cells_ = std::make_unique<CellPainter>(sheet_, *metrics_);
  if (range_) layout_ = layoutPages(sheet_, *metrics_, *range_);
}

// The page layout has zero margins in points, so the page rectangle is the whole sheet of paper.
QPageLayout SheetPrintout::pageLayout() const {
  const spreadsheet::PageSetup& setup = sheet_.pageSetup();
  return QPageLayout(paperFor(setup.paperSize),
                     setup.orientation == spreadsheet::Orientation::Landscape
                         ? QPageLayout::Landscape
                         : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void SheetPrintout::paintPage(QPainter& painter, int index) const {
  // at() throws for an index outside the pages.
  const PrintedPage& page = layout_.pages.at(index);
  painter.save();
  painter.translate(page.origin);
  // The body's y offset below is the title rows' height in sheet points, because it is applied
  // inside this scaled transform.
  painter.scale(layout_.scale, layout_.scale);
  double y = 0;
  CellPainter::Options options;
  options.gridlines = sheet_.pageSetup().printGridlines;
  if (page.withTitleRows) {
    // The title rows are drawn over the same columns as the page's body.
    const spreadsheet::CellRange titles{{layout_.titleRows->first, page.firstCol},
                                        {layout_.titleRows->last, page.lastCol}};
    cells_->paintBlock(painter, QPointF(0, 0), titles, options);
    y = metrics_->rowsHeight(titles.first.row, titles.last.row);
  }
  cells_->paintBlock(
      painter, QPointF(0, y),
      spreadsheet::CellRange{{page.firstRow, page.firstCol}, {page.lastRow, page.lastCol}},
      options);
  // The page transform is restored before the header and footer, so their margins are measured on
  // the paper, unscaled.
  painter.restore();
  paintHeaderFooter(painter, index);
}

void SheetPrintout::paintHeaderFooter(QPainter& painter, int index) const {
  const spreadsheet::PageSetup& setup = sheet_.pageSetup();
  const spreadsheet::Font& base = sheet_.defaultStyle().font;
  // The header and footer shrink with the sheet only when the page set-up asks for it.
  const double scale = setup.scaleHeaderFooterWithSheet ? layout_.scale : 1.0;
  HeaderFooterContext context;
  // Header and footer page numbers count from 1.
  context.page = index + 1;
  context.pages = pageCount();
  context.now = now_;
  context.sheetName = QString::fromStdString(sheet_.name());
  context.fileName = fileName_;

  // Expands one section code into runs, measures the runs at full size and then scales the sizes,
  // places the whole line by its alignment, and draws the pieces left to right.
  auto paintSection = [&](const std::string& code, SectionPlace place, bool header) {
    if (code.empty()) return;
    const auto runs = expandHeaderFooter(code, context);
    struct Piece {
      QFont font;
      QString text;
      double width;
    };
    std::vector<Piece> pieces;
    double width = 0, ascent = 0, descent = 0;
    for (const HeaderFooterRun& run : runs) {
      // Each run starts from the sheet's default font and takes the run's name and size only when
      // they are given; the four style flags always come from the run.
      spreadsheet::Font f = base;
      if (!run.fontName.isEmpty()) f.name = run.fontName.toStdString();
      if (run.size > 0) f.size = run.size;
      f.bold = run.bold;
      f.italic = run.italic;
      f.underline = run.underline;
      f.strikeout = run.strikeout;
      const QFont font = paperFont(f, *painter.device());
      const QFontMetricsF metrics(font, painter.device());
      // Measured at full size and drawn through a scaled painter: a font scaled down to a few
      // points would be rounded to whole pixels and come out visibly too large.
      const double w = metrics.horizontalAdvance(run.text) * scale;
      pieces.push_back({font, run.text, w});
      width += w;
      ascent = std::max(ascent, metrics.ascent() * scale);
      descent = std::max(descent, metrics.descent() * scale);
    }
    const auto& m = layout_.margins;
    const double paperWidth = layout_.paperSize.width();
    double x = m.left;
    // Centring ignores the margins. Example: paper 595 wide and text 95 wide give x = 250.
    if (place == SectionPlace::Center) x = (paperWidth - width) / 2;
    if (place == SectionPlace::Right) x = paperWidth - m.right - width;
    const double baseline =
        header ? m.header + ascent : layout_.paperSize.height() - m.footer - descent;
    painter.save();
    painter.setPen(Qt::black);
    for (const Piece& piece : pieces) {
      painter.save();
      // Each piece gets its own translate and scale, so it is drawn with its full-size font
      // through the scaled painter.
      painter.translate(x, baseline);
      painter.scale(scale, scale);
      painter.setFont(piece.font);
      painter.drawText(QPointF(0, 0), piece.text);
      painter.restore();
      x += piece.width;
    }
    painter.restore();
  };
  paintSection(setup.leftHeader, SectionPlace::Left, true);
  paintSection(setup.centerHeader, SectionPlace::Center, true);
  paintSection(setup.rightHeader, SectionPlace::Right, true);
  paintSection(setup.leftFooter, SectionPlace::Left, false);
  paintSection(setup.centerFooter, SectionPlace::Center, false);
  paintSection(setup.rightFooter, SectionPlace::Right, false);
}

void usePointUnits(QPainter& painter) {
  const QPaintDevice* device = painter.device();
  // The transform is reset first, so the scale is never applied twice. Example: at 1200 dpi one
  // point is 1200 / 72, about 16.7 device units.
  painter.resetTransform();
  painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
}

}  // namespace printing
