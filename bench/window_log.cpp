// Appends entries to the main window's run-log list, shown on the offscreen platform, and
// prints the time per entry (median of 500 entries, each repainted) once the list holds 100,
// 1,000, 10,000 and 100,000 entries.
//
//   bench_window_log

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/gui/log_list.h"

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
  constexpr int kSamples = 500;
  for (const int size : {100, 1000, 10000, 100000}) {
    while (list.count() < size) append();
    QCoreApplication::processEvents();
    std::vector<qint64> times;
    for (int i = 0; i < kSamples; ++i) {
      QElapsedTimer timer;
      timer.start();
      append();
      list.viewport()->repaint();
      times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%7d entries: %8.1f us per entry (median of %d)\n", size,
                times[kSamples / 2] / 1000.0, kSamples);
  }
  return 0;
}
