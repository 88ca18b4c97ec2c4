/*
 * Paints one block of cells in three passes over a Geometry that paintBlock builds first: column
 * and row edges summed from SheetMetrics, the block's outer rectangle as a clip, and the merged
 * ranges that touch the block with a lookup from each covered cell to its range. paintFills draws
 * gridlines and background colours, paintTexts lays out and places each value through the layout
 * cache, and paintBorders joins cell edges into long lines. Because the passes run in that order,
 * text lies over fills and borders over text. Fonts are cached per style and the cache is dropped
 * whenever the painter's device changes.
 */
#include "platform/printing/cell_painter.h"

#include <QPainter>
#include <QPen>
#include <QRectF>
#include <map>
#include <optional>
#include <vector>

#include "platform/printing/cell_text.h"
#include "platform/printing/font_mapping.h"
#include "platform/spreadsheet/semantics/text_lines.h"

namespace printing {
namespace {

using spreadsheet::BorderLine;
using spreadsheet::BorderStyle;
using spreadsheet::CellRange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::Style;
using spreadsheet::VerticalAlignment;

constexpr double kTextPadding = sheetapp::kCellTextPadding;

QColor toQColor(const spreadsheet::Rgb& rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

QPen borderPen(const BorderLine& line) {
  QPen pen(line.color ? toQColor(*line.color) : QColor(Qt::black));
  pen.setCapStyle(Qt::SquareCap);
  switch (line.style) {
    case BorderStyle::Hair:
      pen.setWidthF(0.25);
      break;
    case BorderStyle::Medium:
      pen.setWidthF(1.5);
      break;
    case BorderStyle::Thick:
      pen.setWidthF(2.25);
      break;
    case BorderStyle::Dashed:
      pen.setWidthF(0.75);
      pen.setStyle(Qt::DashLine);
      break;
    case BorderStyle::Dotted:
      pen.setWidthF(0.75);
      pen.setStyle(Qt::DotLine);
      break;
    default:
      pen.setWidthF(0.75);
      break;  // thin, double (drawn twice)
  }
  return pen;
}

// The row sits above bit 20, so keys stay distinct only while col is non-negative and below 2^20;
// for example row 3, col 5 gives 3 * 1048576 + 5 = 3145733.
long long key(int row, int col) {
  return (static_cast<long long>(row) << 20) | col;
}

}  // namespace

// Positions of the block's rows and columns and the merged ranges that touch it.
struct CellPainter::Geometry {
  CellRange block;
  // Holds one entry per column of the block plus one, so left(block.last.col + 1) is the block's
  // right edge.
  std::vector<double> x;  // x[i]: left of column block.first.col + i; one more for the right
  // Row tops, built like x: one entry per row of the block plus the bottom edge.
  std::vector<double> y;
  // The block's outer rectangle; fills of merges and the text of cells next to the block's edge
  // are cut to it.
  QRectF clip;
  std::vector<CellRange> merges;
  // Only cells inside the block are entered, so a merge's cells outside it are never found here.
  std::unordered_map<long long, int> mergeOf;  // covered cell -> index into merges

  // Valid only for col from block.first.col to block.last.col + 1; any other column indexes
  // outside x.
  double left(int col) const { return x[col - block.first.col]; }
  double top(int row) const { return y[row - block.first.row]; }
  QRectF cellRect(int row, int col) const {
    return QRectF(QPointF(left(col), top(row)), QPointF(left(col + 1), top(row + 1)));
  }
  // The whole merged range's rectangle, also where it reaches outside the block.
  QRectF rangeRect(const CellRange& r, const SheetMetrics& m) const {
    // Signed distances from the block's first cell to the range's first cell.
    const double x0 = left(block.first.col) + m.columnsWidth(block.first.col, r.first.col - 1) -
                      m.columnsWidth(r.first.col, block.first.col - 1);
    const double y0 = top(block.first.row) + m.rowsHeight(block.first.row, r.first.row - 1) -
                      m.rowsHeight(r.first.row, block.first.row - 1);
    // Width and height are those of the whole range, so the rectangle may extend past clip;
    // callers intersect it with g.clip.
    return QRectF(x0, y0, m.columnsWidth(r.first.col, r.last.col),
                  m.rowsHeight(r.first.row, r.last.row));
  }
  // Gives nullptr for any cell not covered by a merge, and for every cell outside the block.
  const CellRange* mergeAt(int row, int col) const {
    auto it = mergeOf.find(key(row, col));
    return it == mergeOf.end() ? nullptr : &merges[it->second];
  }
};

CellPainter::CellPainter(const sheetapp::SheetView& sheet, const SheetMetrics& metrics)
    : sheet_(sheet), metrics_(metrics) {}

// paperFont is built against the painter's device, so a font cached for one device is not reused
// on another. The returned reference stays valid until a call with a different device clears the
// map.
const QFont& CellPainter::fontFor(spreadsheet::StyleId id, const QPainter& painter) const {
  if (fontDevice_ != painter.device()) {
    fonts_.clear();
    fontDevice_ = painter.device();
  }
  auto it = fonts_.find(id);
  if (it == fonts_.end()) {
    it = fonts_.emplace(id, paperFont(sheet_.style(id).font, *painter.device())).first;
  }
  return it->second;
}

void CellPainter::paintBlock(QPainter& painter, QPointF origin, const CellRange& block,
                             const Options& options) const {
  Geometry g;
  g.block = block;
  // Each column's right edge is the previous edge plus its width, starting from origin.
  g.x.push_back(origin.x());
  for (int c = block.first.col; c <= block.last.col; ++c)
    g.x.push_back(g.x.back() + metrics_.columnWidth(c));
  g.y.push_back(origin.y());
  for (int r = block.first.row; r <= block.last.row; ++r)
    g.y.push_back(g.y.back() + metrics_.rowHeight(r));
  g.clip = QRectF(QPointF(g.x.front(), g.y.front()), QPointF(g.x.back(), g.y.back()));
  // Keeps only the merges that overlap the block; a merge counts even when most of it lies
  // outside.
  for (const CellRange& m : sheet_.merges()) {
    if (m.last.row < block.first.row || m.first.row > block.last.row ||
        m.last.col < block.first.col || m.first.col > block.last.col) {
      continue;
    }
    const int index = static_cast<int>(g.merges.size());
    g.merges.push_back(m);
    // Marks only the part of the merge inside the block, so mergeOf keys stay within the block's
    // rows and columns.
    for (int r = std::max(m.first.row, block.first.row); r <= std::min(m.last.row, block.last.row);
         ++r) {
      for (int c = std::max(m.first.col, block.first.col);
           c <= std::min(m.last.col, block.last.col); ++c) {
        g.mergeOf.emplace(key(r, c), index);
      }
    }
  }
  // Nothing is clipped unless it reaches out of its place: every clip costs much in a PDF.
  painter.save();
  // The painter is saved around the three passes, so the pen and clip they set do not outlast the
  // call.
  paintFills(painter, g, options);
  paintTexts(painter, g);
  paintBorders(painter, g);
  painter.restore();
}

void CellPainter::paintFills(QPainter& painter, const Geometry& g, const Options& options) const {
  const auto& b = g.block;
  // Gridlines come first so that fills cover them; a white fill is also laid over merges to hide
  // them.
  if (options.gridlines) {
    QPen pen(options.gridColor);
    pen.setWidthF(0.75);
    painter.setPen(pen);
    for (double x : g.x) painter.drawLine(QPointF(x, g.y.front()), QPointF(x, g.y.back()));
    for (double y : g.y) painter.drawLine(QPointF(g.x.front(), y), QPointF(g.x.back(), y));
  }
  painter.setPen(Qt::NoPen);
  // Neighbouring cells of one colour are filled as one rectangle.
  for (int r = b.first.row; r <= b.last.row; ++r) {
    // A run is a stretch of the row in one colour, or with no colour, that ends when the colour
    // changes. For example, yellow in columns 1 to 3, none in 4 and yellow in 5 gives two filled
    // rectangles.
    int runStart = 0;
    std::optional<spreadsheet::Rgb> runColor;
    auto endRun = [&](int endCol) {
      if (runColor) {
        painter.fillRect(
            QRectF(QPointF(g.left(runStart), g.top(r)), QPointF(g.left(endCol), g.top(r + 1))),
            toQColor(*runColor));
      }
    };
    for (int c = b.first.col; c <= b.last.col; ++c) {
      std::optional<spreadsheet::Rgb> color;
      // Merged cells count as uncoloured, which breaks any run; they are filled whole in the loop
      // below.
      if (!g.mergeAt(r, c)) color = sheet_.style(sheet_.styleId(r, c)).fill;
      if (color != runColor) {
        endRun(c);
        runStart = c;
        runColor = color;
      }
    }
    // Passing one column past the end makes left() return the block's right edge, which closes the
    // last run.
    endRun(b.last.col + 1);
  }
  for (const CellRange& m : g.merges) {
    // A merge takes the fill of its first cell, even when that cell lies outside the block.
    const Style& style = sheet_.style(sheet_.styleId(m.first.row, m.first.col));
    if (style.fill) {
      painter.fillRect(g.rangeRect(m, metrics_).intersected(g.clip), toQColor(*style.fill));
    } else if (options.gridlines) {
      // no gridlines inside a merge
      painter.fillRect(g.rangeRect(m, metrics_).intersected(g.clip), Qt::white);
    }
  }
}

void CellPainter::paintTexts(QPainter& painter, const Geometry& g) const {
  const auto& b = g.block;
  // Text may run into a neighbour only when that neighbour is inside the block, not merged and
  // empty, so overflow stops at the block's edge.
  auto isFree = [&](int row, int col) {
    return col >= b.first.col && col <= b.last.col && !g.mergeAt(row, col) &&
           sheet_.value(row, col).isEmpty();
  };
  // Remembers the pen last set so an unchanged colour is not set again. After a clipped cell it is
  // left invalid, because restore() brings back an older pen.
  QColor currentPen;
  auto paintOne = [&](int row, int col, const spreadsheet::CellValue& value,
                      spreadsheet::StyleId styleId, const QRectF& rect) {
    const Style& style = sheet_.style(styleId);
    const QString text = QString::fromStdString(displayText(value, style.numberFormat));
    if (text.isEmpty()) return;
    const HorizontalAlignment h = effectiveAlignment(value, style.horizontal);
    const bool centred = h == HorizontalAlignment::Center || h == HorizontalAlignment::CenterAcross;
    const auto lineAlign = centred                           ? CellTextLayouts::LineAlign::Center
                           : h == HorizontalAlignment::Right ? CellTextLayouts::LineAlign::Right
                                                             : CellTextLayouts::LineAlign::Left;
    // Numbers never wrap, whatever the style says.
    const bool wraps = style.wrapText && !value.isNumber();
    const QRectF inner = rect.adjusted(kTextPadding, 0, -kTextPadding, 0);
    // A width of -1 asks for one unwrapped line; wrapped lines are aligned inside the layout by
    // lineAlign.
    const LaidOutText& laid = layouts_.get(fontFor(styleId, painter), style.font, styleId, text,
                                           wraps ? inner.width() : -1, lineAlign, painter.device());
    const QSizeF size = laid.size;

    double x = inner.left();
    // Wrapped text is already aligned within inner by the layout, so x stays at the left.
    if (!wraps) {
      if (centred) x = inner.center().x() - size.width() / 2;
      if (h == HorizontalAlignment::Right) x = inner.right() - size.width();
    }
    // Any vertical alignment other than Top, Justify and Center puts the text at the bottom.
    double y = rect.top();
    switch (style.vertical) {
      case VerticalAlignment::Top:
      case VerticalAlignment::Justify:
        break;
      case VerticalAlignment::Center:
        y += (rect.height() - size.height()) / 2;
        break;
      default:
        y += rect.height() - size.height();
        break;
    }

    // Where the text may show: its cell, or for one-line text also the empty neighbours it
    // runs into, as far as it needs.
    QRectF allowed = rect.intersected(g.clip);
    const bool merged = g.mergeAt(row, col) != nullptr;
    // The 0.01 tolerance keeps rounding noise from counting as overflow.
    const bool overflows = x < rect.left() + kTextPadding - 0.01 ||
                           x + size.width() > rect.right() - kTextPadding + 0.01;
    // Only unwrapped, unmerged text values spill into neighbours; numbers and the others stay
    // clipped to their own cell.
    if (!wraps && !merged && value.isText() && overflows) {
      int leftCol = col, rightCol = col;
      // Extends to the right unless the text is right-aligned, while the text still reaches past
      // the current right edge.
      while (x + size.width() > g.left(rightCol + 1) - kTextPadding &&
             h != HorizontalAlignment::Right && isFree(row, rightCol + 1)) {
        ++rightCol;
      }
      // Extends to the left only for centred or right-aligned text, since left-aligned text never
      // reaches left of its cell.
      while (x < g.left(leftCol) + kTextPadding && (centred || h == HorizontalAlignment::Right) &&
             isFree(row, leftCol - 1)) {
        --leftCol;
      }
      if (h == HorizontalAlignment::Right) x = g.left(rightCol + 1) - kTextPadding - size.width();
      allowed = QRectF(QPointF(g.left(leftCol), rect.top()),
                       QPointF(g.left(rightCol + 1), rect.bottom()));
    }
    // A line's pitch has some room above and below its glyphs: a text that overflows the
    // cell by less than that needs no clipping.
    const double room = 0.15 * style.font.size;
    const QRectF textBox(QPointF(x, y), size);
    const bool clip = !allowed.adjusted(-0.01, -room, 0.01, room).contains(textBox);
    if (clip) {
      painter.save();
      painter.setClipRect(allowed, Qt::IntersectClip);
    }
    const QColor color = style.font.color ? toQColor(*style.font.color) : QColor(Qt::black);
    // A clipped cell always sets its pen, because its restore() undoes it.
    if (clip || color != currentPen) {
      painter.setPen(color);
      currentPen = clip ? QColor() : color;
    }
    laid.draw(painter, QPointF(x, y));
    if (clip) painter.restore();
  };

  for (int r = b.first.row; r <= b.last.row; ++r) {
    sheet_.forEachCellInRow(
        r, [&](int c, const spreadsheet::CellValue& value, spreadsheet::StyleId style) {
          // Merged cells are skipped here and their range's text is painted once below.
          if (c < b.first.col || c > b.last.col || value.isEmpty() || g.mergeAt(r, c)) return;
          paintOne(r, c, value, style, g.cellRect(r, c));
        });
  }
  for (const CellRange& m : g.merges) {
    // The text comes from the range's first cell even when that cell lies outside the block. It is
    // placed on the whole range and then cut to the block's clip.
    const auto cell = sheet_.storedCell(m.first.row, m.first.col);
    if (cell && !cell->value.isEmpty())
      paintOne(m.first.row, m.first.col, cell->value, cell->style, g.rangeRect(m, metrics_));
  }
}

void CellPainter::paintBorders(QPainter& painter, const Geometry& g) const {
  const auto& b = g.block;
  // Edges are gathered by line, position and style, joined where they meet, then drawn: a
  // bordered table becomes a few long lines instead of four short ones per cell.
  struct Segment {
    double from, to;
  };
  struct LineKey {
    bool vertical;
    double at;
    BorderStyle style;
    // -1 stands for no colour, which borderPen draws black.
    long color;
    auto operator<=>(const LineKey&) const = default;
  };
  std::map<LineKey, std::vector<Segment>> lines;
  auto add = [&](const BorderLine& line, bool vertical, double at, double from, double to) {
    if (line.style == BorderStyle::None) return;
    lines[{vertical, at, line.style, line.color ? line.color->colorNumber() : -1}].push_back(
        {from, to});
  };
  for (int r = b.first.row; r <= b.last.row; ++r) {
    for (int c = b.first.col; c <= b.last.col; ++c) {
      const spreadsheet::Borders& borders = sheet_.style(sheet_.styleId(r, c)).borders;
      // Cells without any border add nothing.
      if (borders == spreadsheet::Borders{}) continue;
      const QRectF rect = g.cellRect(r, c);
      const CellRange* m = g.mergeAt(r, c);
      // Inside a merged range only the edges on its outline are drawn.
      if (!m || c == m->first.col) add(borders.left, true, rect.left(), rect.top(), rect.bottom());
      if (!m || c == m->last.col) add(borders.right, true, rect.right(), rect.top(), rect.bottom());
      if (!m || r == m->first.row) add(borders.top, false, rect.top(), rect.left(), rect.right());
      if (!m || r == m->last.row)
        add(borders.bottom, false, rect.bottom(), rect.left(), rect.right());
    }
  }
  for (auto& [key, segments] : lines) {
    // The pen is rebuilt from the key, since the key holds only the style and the colour number.
    BorderLine line{key.style, std::nullopt};
    if (key.color >= 0) line.color = spreadsheet::Rgb::fromColorNumber(key.color);
    painter.setPen(borderPen(line));
    // Segments sorted by their start can be joined in one pass.
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& s) { return a.from < s.from; });
    auto draw = [&](double from, double to) {
      auto point = [&](double along, double shift) {
        return key.vertical ? QPointF(key.at + shift, along) : QPointF(along, key.at + shift);
      };
      if (key.style == BorderStyle::Double) {
        painter.drawLine(point(from, -0.75), point(to, -0.75));
        painter.drawLine(point(from, 0.75), point(to, 0.75));
      } else {
        painter.drawLine(point(from, 0), point(to, 0));
      }
    };
    // Every key in lines holds at least one segment, because add creates a key only when it
    // appends one.
    double from = segments.front().from, to = segments.front().to;
    for (const Segment& s : segments) {
      // A gap larger than 1e-6 ends the current line. For example, [0,10], [10,20] and [25,30]
      // draw as 0 to 20 and 25 to 30.
      if (s.from > to + 1e-6) {
        draw(from, to);
        from = s.from;
      }
      to = std::max(to, s.to);
    }
    draw(from, to);
  }
}

}  // namespace printing
