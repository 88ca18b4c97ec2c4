// Step 3 on a store of 1,500 small shelf exports (ten rows each), run the way the headless
// runner runs it and the way the main window runs it (button click, log list, status line,
// repaints, the finished table shown in the sheet viewer), on the offscreen platform. Prints
// the wall time of each run and the best of each; the window should stay within 1.5 times
// the runner.
//
//   bench_window_step3 [RUNS] [WORK_FOLDER]

#include <time.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/gui/log_list.h"
#include "app/gui/main_window.h"
#include "app/gui/sheet_viewer.h"
#include "bench/large_store.h"
#include "cli/scripted_user_interface.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "run/platform_services.h"
#include "run/workbench.h"
#include "steps/shelf/shelf_step.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStore = bench::kStoreName;
constexpr const char* kFolderName = bench::kFolderName;
constexpr int kExports = 1500;
constexpr int kRowsPerExport = 10;

// The shelf exports, written by the engine's .xls writer: most items stand on several shelves.
void writeShelfExports(const platform::DriveMap& drives) {
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  bench::StoreSize size;
  size.shelfFiles = kExports;
  size.shelfRows = kRowsPerExport;
  bench::detail::writeShelfExports(excel, std::string("D:\\") + kFolderName, size);
}

void setStocktake(workbench::Workbench& run) {
  run.门店名称 = kStore;
  run.盘点文件夹名 = kFolderName;
  run.主文件夹路径 = std::string("D:\\") + kFolderName;
  run.日志文件路径 = run.主文件夹路径 + "\\处理结果\\软件运行日志.txt";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of the process: on a busy machine the wall time says more about the neighbours.
double cpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// Answers every message box as soon as it shows, as a user pressing Enter would.
class BoxAnswerer : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        QMetaObject::invokeMethod(
            box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
      }
    }
    return false;
  }
};

// The offscreen platform says at every window shown that it cannot raise it or pass on size
// hints; that is not news here.
void quietPlatformNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith("This plugin does not support")) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  if (type == QtFatalMsg) std::abort();
}

void closeSheetViewers() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<gui::SheetViewer*>(widget) != nullptr) widget->close();
  }
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const fs::path work =
      argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "stw-bench-window-step3";
  fs::remove_all(work);
  const fs::path root = work / "D" / kFolderName;
  for (const char* sub : {"系统导出/存货盘点单", "处理结果"}) fs::create_directories(root / sub);

  qInstallMessageHandler(quietPlatformNotices);
  QApplication app(argc, argv);
  BoxAnswerer answerer;
  app.installEventFilter(&answerer);

  workbench::PlatformServices platform{platform::UserFolders(work / "desktop", work / "appdata")};
  platform.drives.map('D', work / "D");
  platform.drives.setCurrentDrive('D');
  std::printf("generating %d shelf exports of %d rows...\n", kExports, kRowsPerExport);
  std::fflush(stdout);
  writeShelfExports(platform.drives);

  gui::澜禾盘点软件 window(workbench::Edition::Current, platform);
  window.show();
  setStocktake(window.workbench());
  QCoreApplication::processEvents();

  double bestRunner = 1e9, bestWindow = 1e9, bestRunnerCpu = 1e9, bestWindowCpu = 1e9;
  for (int i = 0; i < runs; ++i) {
    cli::ScriptedUserInterface ui;
    workbench::Workbench run(ui, platform);
    setStocktake(run);
    auto start = std::chrono::steady_clock::now();
    double cpuStart = cpuSeconds();
    steps::生成电子货架表(run);
    const double runner = secondsSince(start), runnerCpu = cpuSeconds() - cpuStart;

    start = std::chrono::steady_clock::now();
    cpuStart = cpuSeconds();
    window.stepButton(3)->click();
    const double shown = secondsSince(start), shownCpu = cpuSeconds() - cpuStart;
    closeSheetViewers();

    bestRunner = std::min(bestRunner, runner);
    bestWindow = std::min(bestWindow, shown);
    bestRunnerCpu = std::min(bestRunnerCpu, runnerCpu);
    bestWindowCpu = std::min(bestWindowCpu, shownCpu);
    const QString windowStatus = window.findChild<QLabel*>("StatusLabel")->text();
    std::printf(
        "run %d: runner %6.3f s (cpu %6.3f s)  window %6.3f s (cpu %6.3f s), %d entries "
        "listed\n  runner: %s\n  window: %s\n",
        i + 1, runner, runnerCpu, shown, shownCpu,
        window.findChild<gui::LogList*>("运行日志记录显示")->count(), ui.statusText.c_str(),
        windowStatus.toStdString().c_str());
    std::fflush(stdout);
  }
  // What of the difference is the finished table read again and laid out in the viewer.
  const std::string table = std::string("D:\\") + kFolderName + "\\处理结果\\电子货架表.xlsx";
  const auto start = std::chrono::steady_clock::now();
  gui::SheetViewer::open(spreadsheet::openWorkbookFile(platform.drives.toHost(table), table),
                         QString::fromStdString(table));
  QCoreApplication::processEvents();
  std::printf("of the window's time, the sheet viewer opening the table: %.3f s\n",
              secondsSince(start));
  closeSheetViewers();
  std::printf("best wall: runner %.3f s, window %.3f s, window / runner %.2f\n", bestRunner,
              bestWindow, bestWindow / bestRunner);
  std::printf("best cpu:  runner %.3f s, window %.3f s, window / runner %.2f\n", bestRunnerCpu,
              bestWindowCpu, bestWindowCpu / bestRunnerCpu);
  fs::remove_all(work);
  return 0;
}
