#pragma once
// A one-line label that shows a text too long for it cut off with "…" at the end, never in the
// middle of a character; the whole text stays its text and shows as its tooltip.

#include <QLabel>

namespace gui {

class ElidingLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gui
