/*
 * Paints the text itself, cut with a trailing ellipsis to the width left inside the contents
 * rectangle and its margin.
 */
#include "app/gui/eliding_label.h"

#include <QPainter>

namespace gui {

void ElidingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // The text is cut again on every paint, so a resize refits it to the new width.
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

}  // namespace gui
