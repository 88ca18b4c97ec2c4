/*
 * Converts twip positions and sizes to pixels at a given DPI, rounding each value on its own, and
 * finds the DPI of the screen a widget is on.
 */
#include "app/gui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace gui {

int twipsToPixels(int twips, double dpi) {
  // 1440 twips to the inch: 15 twips at 96 dpi give 15*96/1440 = 1 pixel; lround rounds halves
  // away from zero.
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QRect twipsRect(int left, int top, int width, int height, double dpi) {
  return {twipsToPixels(left, dpi), twipsToPixels(top, dpi), twipsToPixels(width, dpi),
          twipsToPixels(height, dpi)};
}

QSize twipsSize(int width, int height, double dpi) {
  return {twipsToPixels(width, dpi), twipsToPixels(height, dpi)};
}

double screenDpi(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace gui
