/*
 * Paints the icon at four sizes on transparent pixmaps and adds each to one QIcon, from which Qt
 * picks the size closest to the one it needs. Every size is drawn in the same 64-unit design space
 * and scaled down.
 */
#include "app/gui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gui {

QIcon programIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, at 16 pixels the scale is 0.25, so the board's corner at (10, 8) lands at (2.5,
    // 2).
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(QPen(QColor(40, 70, 120), 3));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawRoundedRect(QRectF(10, 8, 44, 52), 5, 5);
    painter.setBrush(QColor(40, 70, 120));
    painter.drawRoundedRect(QRectF(22, 4, 20, 10), 3, 3);
    painter.setPen(QPen(QColor(30, 150, 60), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(20, 36);
    tick.lineTo(29, 45);
    tick.lineTo(45, 25);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace gui
