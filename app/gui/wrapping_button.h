#pragma once
// A push button whose caption wraps onto further lines when it is wider than the button,
// as the captions of the main window's step buttons do.

#include <QPushButton>

namespace gui {

class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gui
