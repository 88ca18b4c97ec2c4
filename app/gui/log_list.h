#pragma once
// The run log's list box. A stocktake day writes tens of thousands of entries, and every entry
// selects the newest line and scrolls to it: Qt's item views lay out every row again whenever a
// row is added and the current row moves, so an entry would cost more the longer the list.
// Here every line has the same height, so adding a line, selecting it and scrolling to it
// costs the same whatever the list holds. Lines are never cut: a line wider than the list
// scrolls sideways and shows whole as the tooltip of its row.

#include <QAbstractScrollArea>
#include <QStringList>

namespace gui {

class LogList : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit LogList(QWidget* parent = nullptr);

  // Adds a line at the end, selects it and scrolls to it.
  void appendLine(const QString& line);
  void clear();

  int count() const { return static_cast<int>(lines_.size()); }
  QString line(int row) const { return lines_.value(row); }
  // The selected line, -1 when there is none.
  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  // The row shown at the top of the list.
  int firstVisibleRow() const;
  int visibleRowCount() const;
  // The row under `pos` (viewport coordinates), -1 below the last line.
  int rowAt(const QPoint& pos) const;
  // Whether `row` is drawn whole in the visible part of the list.
  bool rowFullyVisible(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  int rowHeight() const;
  int lineWidth(const QString& line) const;
  void updateScrollRange();
  void updateHorizontalRange();
  void updateSidewaysStep();  // a step of the arrow keys: two characters
  void scrollToRow(int row);

  QStringList lines_;
  int current_ = -1;
  int widestLine_ = 0;  // in pixels, with the padding either side
};

}  // namespace gui
