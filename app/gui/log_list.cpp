#include "app/gui/log_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace gui {

LogList::LogList(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setBackgroundRole(QPalette::Base);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);  // the scroll bar counts rows
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
}

int LogList::rowHeight() const {
  return fontMetrics().height() + 2;
}

int LogList::visibleRowCount() const {
  return std::max(1, viewport()->height() / rowHeight());
}

int LogList::firstVisibleRow() const {
  return verticalScrollBar()->value();
}

int LogList::rowAt(int y) const {
  const int row = firstVisibleRow() + y / rowHeight();
  return row < count() ? row : -1;
}

void LogList::updateScrollRange() {
  const int page = visibleRowCount();
  verticalScrollBar()->setPageStep(page);
  verticalScrollBar()->setRange(0, std::max(0, count() - page));
}

void LogList::scrollToRow(int row) {
  const int first = firstVisibleRow();
  if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + visibleRowCount()) {
    verticalScrollBar()->setValue(row - visibleRowCount() + 1);
  }
}

void LogList::appendLine(const QString& line) {
  lines_.append(line);
  updateScrollRange();
  setCurrentRow(count() - 1);
}

void LogList::clear() {
  lines_.clear();
  current_ = -1;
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
  const int first = firstVisibleRow();
  const int last = std::min(count() - 1, first + visibleRowCount());
  for (int row = first; row <= last; ++row) {
    const QRect rect(0, (row - first) * height, width, height);
    QPalette::ColorRole text = QPalette::Text;
    if (row == current_) {
      painter.fillRect(rect, palette().brush(QPalette::Highlight));
      text = QPalette::HighlightedText;
    }
    painter.setPen(palette().color(text));
    painter.drawText(rect.adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines_[row]);
    if (row == current_ && hasFocus()) {
      painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  }
}

void LogList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  if (current_ >= 0) scrollToRow(current_);
}

void LogList::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  if (row >= 0) setCurrentRow(row);
  QAbstractScrollArea::mousePressEvent(event);
}

void LogList::keyPressEvent(QKeyEvent* event) {
  if (count() == 0) return QAbstractScrollArea::keyPressEvent(event);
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
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void LogList::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateScrollRange();
}

}  // namespace gui
