#include "platform/printing/cell_text_layouts.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/semantics/text_lines.h"

namespace printing {
namespace {

constexpr int kMaxCachedTexts = 50000;
// Lines follow each other at 1.15 times the font size, as the application spaces them; the
// CJK faces' own line boxes are far taller (about 1.45 em) though their glyphs are not.
constexpr double kLinePitch = 1.15;
constexpr double kUnboundedWidth = 1e6;  // every line is laid out on a line this wide

// A wrapped text is drawn in the lines the engine breaks it into, which AutoFit counted for
// the row's height: each line is laid out whole, and squeezed to its measured width where the
// installed face is wider than the application's.
LaidOutText layOut(const QFont& font, const spreadsheet::Font& cellFont, const QString& text,
                   double wrapWidth, CellTextLayouts::LineAlign align, const QPaintDevice* device) {
  const bool wraps = wrapWidth >= 0;
  QString joined;
  std::vector<double> measured;
  if (wraps) {
    for (const sheetapp::TextLine& line :
         sheetapp::wrapText(text.toStdString(), cellFont, std::max(1.0, wrapWidth))) {
      if (!measured.empty()) joined += QChar::LineSeparator;
      joined += QString::fromStdString(line.text);
      measured.push_back(line.width);
    }
  } else {
    joined = text;
    joined.replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  auto shared = std::make_shared<QTextLayout>(joined, font, const_cast<QPaintDevice*>(device));
  QTextLayout& layout = *shared;
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const double em = font.pointSizeF() * device->logicalDpiY() / 72.0;
  LaidOutText laid;
  layout.beginLayout();
  double y = 0, widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(kUnboundedWidth);
    const double natural = line.naturalTextWidth();
    const std::size_t index = static_cast<std::size_t>(line.lineNumber());
    double scale = 1;
    if (wraps && index < measured.size() && natural > measured[index] + 0.01) {
      scale = measured[index] / natural;
    }
    const double drawn = natural * scale;
    double x = 0;
    if (wraps && align == CellTextLayouts::LineAlign::Center) x = (wrapWidth - drawn) / 2;
    if (wraps && align == CellTextLayouts::LineAlign::Right) x = wrapWidth - drawn;
    // The line's box is centred on its pitch, and so are its glyphs.
    const double pitch = std::min(line.height(), kLinePitch * em);
    line.setPosition(QPointF(std::max(0.0, x), y + (pitch - line.height()) / 2));
    laid.lineScales.push_back(scale);
    y += pitch;
    widest = std::max(widest, std::max(0.0, x) + drawn);
  }
  layout.endLayout();
  laid.layout = std::move(shared);
  laid.size = QSizeF(widest, y);
  return laid;
}

}  // namespace

void LaidOutText::draw(QPainter& painter, QPointF origin) const {
  const bool squeezed =
      std::any_of(lineScales.begin(), lineScales.end(), [](double s) { return s != 1; });
  if (!squeezed) {
    layout->draw(&painter, origin);
    return;
  }
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    const double scale = lineScales[static_cast<std::size_t>(i)];
    if (scale == 1) {
      line.draw(&painter, origin);
      continue;
    }
    // Scaled about the line's left edge, so it keeps its place.
    const double left = origin.x() + line.x();
    painter.save();
    painter.translate(left, origin.y());
    painter.scale(scale, 1);
    line.draw(&painter, QPointF(-line.x(), 0));
    painter.restore();
  }
}

const LaidOutText& CellTextLayouts::get(const QFont& font, const spreadsheet::Font& cellFont,
                                        quint32 fontKey, const QString& text, double wrapWidth,
                                        LineAlign align, const QPaintDevice* device) {
  if (device != device_ || cache_.size() >= kMaxCachedTexts) {
    cache_.clear();
    device_ = device;
  }
  Key key{fontKey, text, wrapWidth < 0 ? -1 : std::llround(wrapWidth * 100),
          wrapWidth < 0 ? 0 : static_cast<int>(align)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.insert(key, layOut(font, cellFont, text, wrapWidth, align, device));
  }
  return *it;
}

}  // namespace printing
