// Appends entries to the main window's run-log list, shown on the offscreen platform, and
// prints the time per entry (median of 500 entries) once the list holds 100, 1,000, 10,000 and
// 100,000 entries: the entry alone (its repaint waits for the event loop, as in a step), and
// the entry with the list repainted at once.
//
//   bench_window_log

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/gui/log_list.h"

namespace {

constexpr int kSamples = 500;

double medianMicroseconds(const std::function<void()>& entry) {
  std::vector<qint64> times;
  for (int i = 0; i < kSamples; ++i) {
    QElapsedTimer timer;
    timer.start();
    entry();
    times.push_back(timer.nsecsElapsed());
  }
  std::sort(times.begin(), times.end());
  return times[kSamples / 2] / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget window;
  window.resize(520, 180);
  gui::LogList list(&window);
  list.setGeometry(8, 56, 481, 100);
  window.show();

  int entry = 0;
  auto append = [&] {
    list.appendLine(
        QString("2025-09-25 14:30:07 [INFO] 成功处理文件: 存货盘点单%1.xls").arg(entry++));
  };
  for (const int size : {100, 1000, 10000, 100000}) {
    while (list.count() < size) append();
    QCoreApplication::processEvents();
    const double alone = medianMicroseconds([&] { append(); });
    const double repainted = medianMicroseconds([&] {
      append();
      list.viewport()->repaint();
    });
    std::printf("%7d entries: %8.2f us per entry, %8.1f us repainted at once\n", size, alone,
                repainted);
  }
  return 0;
}
