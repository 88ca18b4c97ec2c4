/*
 * Keeps the log lines in a plain string list and draws only the rows in view; the vertical scroll
 * bar counts rows and the horizontal one counts pixels. Adding, clearing, resizing and a font
 * change each recompute the scroll ranges. The current row is drawn highlighted and kept in view
 * by scrollToRow(). The mouse and the keys move the selection, and a tooltip shows any line the
 * view cuts off.
 */
#include "app/gui/log_list.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace gui {

namespace {

constexpr int kTextPadding = 2;  // pixels left and right of a line's text

}  // namespace

LogList::LogList(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setBackgroundRole(QPalette::Base);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);  // the scroll bar counts rows
  updateSidewaysStep();
  // Any scroll repaints the viewport, since paintEvent reads both scroll values.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
}

int LogList::rowHeight() const {
  // Two pixels of space are added to the font height, the same for every row.
  return fontMetrics().height() + 2;
}

int LogList::visibleRowCount() const {
  // At least one, so a viewport shorter than a row still pages and scrolls by one row.
  return std::max(1, viewport()->height() / rowHeight());
}

int LogList::firstVisibleRow() const {
  return verticalScrollBar()->value();
}

int LogList::rowAt(const QPoint& pos) const {
  if (pos.y() < 0) return -1;
  // For example, a row height of 18, a top row of 100 and a y of 40 give row 102.
  const int row = firstVisibleRow() + pos.y() / rowHeight();
  return row < count() ? row : -1;
}

int LogList::lineWidth(const QString& line) const {
  return fontMetrics().horizontalAdvance(line) + 2 * kTextPadding;
}

bool LogList::rowFullyVisible(int row) const {
  if (row < 0 || row >= count()) return false;
  const int shift = horizontalScrollBar()->value();
  // Any sideways shift counts as cut off, since the line's left end is then out of view.
  return shift == 0 && lineWidth(lines_[row]) <= viewport()->width();
}

void LogList::updateScrollRange() {
  const int page = visibleRowCount();
  verticalScrollBar()->setPageStep(page);
  // For example, 50 lines and a page of 20 give a range of 0 to 30: at 30, rows 30 to 49 fill the
  // page.
  verticalScrollBar()->setRange(0, std::max(0, count() - page));
  updateHorizontalRange();
}

void LogList::updateHorizontalRange() {
  const int page = viewport()->width();
  horizontalScrollBar()->setPageStep(page);
  horizontalScrollBar()->setRange(0, std::max(0, widestLine_ - page));
}

void LogList::scrollToRow(int row) {
  const int first = firstVisibleRow();
  if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + visibleRowCount()) {
    // Brings the row to the bottom of the page: with a top row of 0, a page of 20 and row 25, the
    // top row becomes 6.
    verticalScrollBar()->setValue(row - visibleRowCount() + 1);
  }
}

void LogList::updateSidewaysStep() {
  horizontalScrollBar()->setSingleStep(std::max(1, 2 * fontMetrics().averageCharWidth()));
}

void LogList::appendLine(const QString& line) {
  lines_.append(line);
  // The widest line so far sets how far the list scrolls sideways; one measurement per line.
  widestLine_ = std::max(widestLine_, lineWidth(line));
  // The range grows before the selection moves, so scrolling to the new last row is not clamped
  // short of it.
  updateScrollRange();
  setCurrentRow(count() - 1);
}

void LogList::clear() {
  lines_.clear();
  current_ = -1;
  widestLine_ = 0;
  updateScrollRange();
  viewport()->update();
}

void LogList::setCurrentRow(int row) {
  current_ = row >= 0 && row < count() ? row : -1;
  if (current_ >= 0) scrollToRow(current_);
  viewport()->update();
}

void LogList::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = rowHeight();
  const int width = viewport()->width();
  const int shift = horizontalScrollBar()->value();
  const int first = firstVisibleRow();
  // One row past the page is also drawn, to fill the partly shown row at the bottom. On an empty
  // list last is -1, so nothing is drawn.
  const int last = std::min(count() - 1, first + visibleRowCount());
  for (int row = first; row <= last; ++row) {
    const QRect rect(0, (row - first) * height, width, height);
    // The text box is at least as wide as the widest line and is moved left by the sideways
    // scroll, so a long line is not clipped at the edge of the viewport.
    const QRect textRect(kTextPadding - shift, rect.top(),
                         std::max(width, widestLine_) - 2 * kTextPadding, height);
    QPalette::ColorRole text = QPalette::Text;
    if (row == current_) {
      painter.fillRect(rect, palette().brush(QPalette::Highlight));
      text = QPalette::HighlightedText;
    }
    painter.setPen(palette().color(text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines_[row]);
    // The dotted focus frame marks the current row only while the list has the focus.
    if (row == current_ && hasFocus()) {
      painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  }
}

void LogList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  // A smaller viewport holds fewer rows, so the current row is brought back into view.
  if (current_ >= 0) scrollToRow(current_);
}

void LogList::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  if (row >= 0) setCurrentRow(row);
  QAbstractScrollArea::mousePressEvent(event);
}

void LogList::keyPressEvent(QKeyEvent* event) {
  if (count() == 0) return QAbstractScrollArea::keyPressEvent(event);
  // With nothing selected the keys count from row 0, so Down selects row 1.
  const int row = std::max(current_, 0);
  switch (event->key()) {
    case Qt::Key_Up:
      return setCurrentRow(std::max(0, row - 1));
    case Qt::Key_Down:
      return setCurrentRow(std::min(count() - 1, row + 1));
    case Qt::Key_PageUp:
      return setCurrentRow(std::max(0, row - visibleRowCount()));
    case Qt::Key_PageDown:
      return setCurrentRow(std::min(count() - 1, row + visibleRowCount()));
    case Qt::Key_Home:
      return setCurrentRow(0);
    case Qt::Key_End:
      return setCurrentRow(count() - 1);
    case Qt::Key_Left:
      // Left and Right scroll sideways by the step set in updateSidewaysStep() and leave the
      // selection alone.
      return horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Right:
      return horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void LogList::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateSidewaysStep();
    // Every width depends on the font, so each line is measured again.
    widestLine_ = 0;
    for (const QString& line : lines_) widestLine_ = std::max(widestLine_, lineWidth(line));
    updateScrollRange();
  }
}

bool LogList::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  // A line the list cuts off shows whole beside the pointer.
  const auto* help = static_cast<QHelpEvent*>(event);
  const int row = rowAt(help->pos());
  if (row >= 0 && !rowFullyVisible(row)) {
    const QRect rowRect(0, (row - firstVisibleRow()) * rowHeight(), viewport()->width(),
                        rowHeight());
    QToolTip::showText(help->globalPos(), lines_[row], viewport(), rowRect);
  } else {
    QToolTip::hideText();
  }
  // The tooltip event is taken here, so the base class does nothing more with it.
  return true;
}

}  // namespace gui
