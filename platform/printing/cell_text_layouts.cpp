#include "platform/printing/cell_text_layouts.h"

#include <QTextLayout>
#include <cmath>

namespace printing {
namespace {

constexpr int kMaxCachedTexts = 50000;
// Lines follow each other at 1.15 times the font size, as the application spaces them; the
// CJK faces' own line boxes are far taller (about 1.45 em) though their glyphs are not.
constexpr double kLinePitch = 1.15;
constexpr double kUnboundedWidth = 1e6;  // a one-line text is laid out on a line this wide

LaidOutText layOut(const QFont& font, QString text, double wrapWidth,
                   CellTextLayouts::LineAlign align, const QPaintDevice* device) {
  const bool wraps = wrapWidth >= 0;
  if (!wraps) text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  auto shared = std::make_shared<QTextLayout>(text, font, const_cast<QPaintDevice*>(device));
  QTextLayout& layout = *shared;
  QTextOption option;
  option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const double em = font.pointSizeF() * device->logicalDpiY() / 72.0;
  layout.beginLayout();
  double y = 0, widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(wraps ? std::max(1.0, wrapWidth) : kUnboundedWidth);
    const double natural = line.naturalTextWidth();
    double x = 0;
    if (wraps && align == CellTextLayouts::LineAlign::Center) x = (wrapWidth - natural) / 2;
    if (wraps && align == CellTextLayouts::LineAlign::Right) x = wrapWidth - natural;
    // The line's box is centred on its pitch, and so are its glyphs.
    const double pitch = std::min(line.height(), kLinePitch * em);
    line.setPosition(QPointF(std::max(0.0, x), y + (pitch - line.height()) / 2));
    y += pitch;
    widest = std::max(widest, wraps ? std::max(0.0, x) + natural : natural);
  }
  layout.endLayout();
  return {std::move(shared), QSizeF(widest, y)};
}

}  // namespace

const LaidOutText& CellTextLayouts::get(const QFont& font, quint32 fontKey, const QString& text,
                                        double wrapWidth, LineAlign align,
                                        const QPaintDevice* device) {
  if (device != device_ || cache_.size() >= kMaxCachedTexts) {
    cache_.clear();
    device_ = device;
  }
  Key key{fontKey, text, wrapWidth < 0 ? -1 : std::llround(wrapWidth * 100),
          wrapWidth < 0 ? 0 : static_cast<int>(align)};
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.insert(key, layOut(font, text, wrapWidth, align, device));
  return *it;
}

}  // namespace printing
