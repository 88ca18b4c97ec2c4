#pragma once
// Positions and sizes of the windows are given in twips: 1440 to the inch, so 15 twips make
// one pixel at 96 dpi. They are scaled by the screen's logical DPI.

#include <QRect>
#include <QSize>

class QWidget;

namespace gui {

int twipsToPixels(int twips, double dpi);
QRect twipsRect(int left, int top, int width, int height, double dpi);
QSize twipsSize(int width, int height, double dpi);

// The logical DPI of the screen `widget` is on (of the primary screen when it has none yet).
double screenDpi(const QWidget* widget);

}  // namespace gui
