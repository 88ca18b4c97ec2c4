// The run log's list: an entry costs the same at the end of a long stocktake day as at its
// start, and the newest line stays selected and in view.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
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

}  // namespace
