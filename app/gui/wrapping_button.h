#pragma once
// A push button for the main window's step captions. A caption without line breaks wraps onto
// further lines when it is wider than the button; a caption with its own line breaks shows on
// exactly those lines, a line too wide for the button drawn in a font just small enough to fit.

#include <QPushButton>

namespace gui {

class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gui
