/*
 * Paints a push button's caption itself rather than leaving it to the style. The bevel is drawn
 * with the text cleared, then the caption goes into the contents rectangle. A caption with line
 * breaks goes through drawLines, which picks a font per line with fontFitting and stacks the lines
 * centred. Any other caption is drawn word-wrapped.
 */
#include "app/gui/wrapping_button.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace gui {

namespace {

// fontFitting stops here, so a line still too wide at this size is drawn overflowing.
constexpr double kSmallestPointSize = 6.0;

// The font, at most `font`, in which `line` fits into `width` pixels.
QFont fontFitting(const QFont& font, const QString& line, int width) {
  QFont fitted = font;
  while (QFontMetrics(fitted).horizontalAdvance(line) > width &&
         fitted.pointSizeF() - 0.5 >= kSmallestPointSize) {
    // Half-point steps: a 9-point font reaches 6 after at most six steps and stops there.
    fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
  }
  return fitted;
}

// Draws each of the caption's own lines on one line, centred as a block.
void drawLines(QStylePainter& painter, const QRect& area, const QStringList& lines,
               const QPalette& palette, bool enabled, const QFont& font) {
  QList<QFont> fonts;
  int total = 0;
  for (const QString& line : lines) {
    fonts.append(fontFitting(font, line, area.width()));
    total += QFontMetrics(fonts.last()).height();
  }
  // The block's top centres the summed line heights; a taller block starts above the area.
  int top = area.top() + (area.height() - total) / 2;
  for (int i = 0; i < lines.size(); ++i) {
    const int height = QFontMetrics(fonts[i]).height();
    painter.setFont(fonts[i]);
    painter.drawItemText(QRect(area.left(), top, area.width(), height),
                         Qt::AlignCenter | Qt::TextShowMnemonic, palette, enabled, lines[i],
                         QPalette::ButtonText);
    top += height;
  }
  painter.setFont(font);
}

}  // namespace

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // With the text cleared, drawControl paints only the bevel, so the caption is not drawn twice.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area =
      style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
  if (caption.contains('\n')) {
    drawLines(painter, area, caption.split('\n'), palette(), isEnabled(), font());
  } else {
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
  }
}

}  // namespace gui
