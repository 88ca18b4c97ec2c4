// The run log's list: an entry costs the same at the end of a long stocktake day as at its
// start, the newest line stays selected and in view, and a long line can be read whole.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/gui/log_list.h"
#include "gui_test_support.h"

namespace {

class LogListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { guitest::ensureApplication(); }

  LogListTest() {
    window.resize(500, 200);
    list.setGeometry(0, 0, 480, 100);
    window.show();
  }

  void fillTo(int count) {
    while (list.count() < count) {
      list.appendLine(QString("2025-09-25 14:30:07 [INFO] 成功处理文件: %1.xls").arg(list.count()));
    }
    QCoreApplication::processEvents();
  }

  // Median time of one entry over `samples` entries, each followed by the repaint it asks for.
  qint64 medianAppendNanoseconds(int samples) {
    std::vector<qint64> times;
    for (int i = 0; i < samples; ++i) {
      QElapsedTimer timer;
      timer.start();
      list.appendLine(QString("2025-09-25 14:30:07 [INFO] 测试条目 %1").arg(i));
      list.viewport()->repaint();
      times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }

  QWidget window;
  gui::LogList list{&window};
};

TEST_F(LogListTest, AnEntryCostsNoMoreInALongListThanInAShortOne) {
  fillTo(100);
  const qint64 shortList = medianAppendNanoseconds(300);
  fillTo(100000);
  const qint64 longList = medianAppendNanoseconds(300);
  // A list that laid its rows out again per entry takes hundreds of times longer here.
  EXPECT_LE(longList, 5 * shortList + 200000)
      << "short " << shortList << " ns, long " << longList << " ns";
  EXPECT_EQ(list.currentRow(), list.count() - 1);
  EXPECT_GT(list.firstVisibleRow() + list.visibleRowCount(), list.count() - 1);
}

TEST_F(LogListTest, KeysAndClicksMoveTheSelectionAndClearEmptiesIt) {
  fillTo(50);
  list.setFocus();
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QCoreApplication::sendEvent(&list, &home);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(list.firstVisibleRow(), 0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&list, &down);
  EXPECT_EQ(list.currentRow(), 1);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.currentRow(), -1);
  list.appendLine("first");
  EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(LogListTest, ALineCutOffScrollsSidewaysAndShowsWholeAsItsTooltip) {
  const QString longLine = QString::fromUtf8(
      "2025-09-25 14:30:07 [INFO] 日志文件路径更新为: D:\\云泽国内出发店 2025-09-25 "
      "盘点\\处理结果\\软件运行日志.txt");
  list.appendLine("2025-09-25 14:30:07 [INFO] 短");
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  list.appendLine(longLine);
  QCoreApplication::processEvents();
  QScrollBar* sideways = list.horizontalScrollBar();
  EXPECT_TRUE(sideways->isVisible());
  EXPECT_GE(sideways->maximum() + list.viewport()->width(),
            list.fontMetrics().horizontalAdvance(longLine));

  const auto tooltipAt = [&](int row) {
    const QPoint pos(10, (row - list.firstVisibleRow()) * list.fontMetrics().height() + 4);
    QHelpEvent help(QEvent::ToolTip, pos, list.viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_TRUE(list.rowFullyVisible(0));
  EXPECT_EQ(tooltipAt(0), QString());  // a line shown whole needs none
  EXPECT_FALSE(list.rowFullyVisible(1));
  EXPECT_EQ(tooltipAt(1), longLine);

  // The keys scroll sideways too; a scrolled list cuts off the short line on its left.
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Right);
  EXPECT_GT(sideways->value(), 0);
  EXPECT_FALSE(list.rowFullyVisible(0));
  QTest::keyClick(&list, Qt::Key_Left);
  EXPECT_EQ(sideways->value(), 0);

  // Cleared, nothing is left to scroll to.
  list.clear();
  QCoreApplication::processEvents();
  EXPECT_EQ(sideways->maximum(), 0);
}

}  // namespace
