#include "app/gui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace gui {

void installFontSubstitutions() {
  const QStringList serif{"Noto Serif CJK SC", "Noto Sans CJK SC"};
  QFont::insertSubstitutions("宋体", serif);
  QFont::insertSubstitutions("SimSun", serif);
  // The mono CJK face draws a Chinese character exactly two Latin characters wide, which the
  // manual's boxes rely on.
  QFont::insertSubstitutions("Courier New", {"Noto Sans Mono CJK SC", "DejaVu Sans Mono"});

  // The system font of the controls, with the Simplified Chinese face for what it lacks.
  QFont font = QApplication::font();
  font.setFamilies({font.family(), "Noto Sans CJK SC"});
  QApplication::setFont(font);
}

}  // namespace gui
