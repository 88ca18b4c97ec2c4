// Steps 2 to 7 on a generated large store, at half, full and double the default size (see
// large_store.h), each step timed twice: as a whole process (the built program's headless
// runner, `--batch --open-folder --steps N`) and in-process (the step function in a child
// process, forked or on Windows this program started again, so its peak memory is its own). Prints
// wall time, CPU time and peak memory per step with the targets beside them; with --pandas also the
// pandas equivalent of steps 2 and 3 (pandas_steps.py) on the same files. Then step 6 alone at
// 20,000 and 50,000 rows on the orders of variances that are hardest for its sort, a random order
// beside them.
//
// Each figure is the best of --runs runs: the machine is often shared.
//
//   bench_steps_large [--sizes 0.5,1,2] [--runs 3] [--work FOLDER] [--program PATH]
//                     [--pandas] [--keep] [--generate-only] [--orders-only]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/step_registry.h"
#include "bench/child_process.h"
#include "bench/large_store.h"
#include "cli/scripted_user_interface.h"
#include "platform/shell/program_arguments.h"
#include "run/workbench.h"
#include "steps/archive/packaging_step.h"
#include "steps/folder/folder_takeup.h"

namespace fs = std::filesystem;

namespace {

using bench::Figures;
using bench::runProcess;

// The best of `runs` runs: each figure its smallest (a busy machine only ever adds).
Figures bestOf(int runs, const std::function<Figures()>& measure) {
  Figures best = measure();
  for (int i = 1; i < runs; ++i) {
    const Figures next = measure();
    best.wall = std::min(best.wall, next.wall);
    best.cpu = std::min(best.cpu, next.cpu);
    best.peakMiB = std::min(best.peakMiB, next.peakMiB);
    best.exitCode = std::max(best.exitCode, next.exitCode);
  }
  return best;
}

// The run state after step 1, as the runner's --open-folder sets it.
int runStepInProcess(const fs::path& drive, int number) {
  workbench::PlatformServices platform{
      platform::UserFolders(drive / "home" / "Desktop", drive / "home" / "appdata")};
  platform.drives.map('D', drive / "D");
  platform.drives.setCurrentDrive('D');
  platform.clock.startAt(*platform::parseDateTime(bench::kStocktakeDate));
  cli::ScriptedUserInterface ui;
  ui.storeCombo = "自定义门店名称";
  ui.customStoreName = bench::kStoreName;
  ui.inputsByTitle.emplace("保存位置", packaging::kProposedSaveFolder);
  workbench::Workbench run(ui, platform);
  run.初始化日志系统();
  workspace::打开现有盘点文件夹(run);
  const auto outcome = app::findStep(number)->run(run);
  return outcome == workbench::StepOutcome::Done ? 0 : 1;
}

// The work a benchmark does in a child process of its own, named by arguments so that a fork
// and a fresh start of this program (Windows) do the same: "step DRIVE N", "generate DRIVE
// FACTOR", "orders DRIVE ROWS ORDER".
int childWork(const std::vector<std::string>& arguments) {
  const std::string& work = arguments.at(0);
  const fs::path drive = fs::path(std::u8string(arguments.at(1).begin(), arguments.at(1).end()));
  if (work == "step") return runStepInProcess(drive, std::stoi(arguments.at(2)));
  if (work == "generate") {
    bench::generateLargeStore(drive / "D", bench::StoreSize::scaled(std::stod(arguments.at(2))));
  } else if (work == "orders") {
    bench::generateSelfCheckStore(drive / "D", std::stoi(arguments.at(2)),
                                  static_cast<bench::VarianceOrder>(std::stoi(arguments.at(3))));
  } else {
    return 2;
  }
  return 0;
}

constexpr const char* kChildOption = "--child";

Figures inChild(const std::vector<std::string>& arguments) {
  std::vector<std::string> childArguments{kChildOption};
  childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());
  return bench::runInChild([&] { return childWork(arguments); }, childArguments);
}

std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::vector<std::string> runnerArguments(const std::string& program, const fs::path& drive,
                                         int number) {
  return {program,
          "--batch",
          "--drive",
          "D=" + utf8Of(drive / "D"),
          "--now",
          bench::kStocktakeDate,
          "--store",
          "自定义门店名称",
          "--custom-store",
          bench::kStoreName,
          "--input",
          std::string("保存位置=") + packaging::kProposedSaveFolder,
          "--open-folder",
          "--steps",
          std::to_string(number)};
}

struct Target {
  double seconds;
  const char* text;
};
const std::map<int, Target> kTargets = {{2, {0.5, "< 0.5 s"}}, {3, {0.5, "< 0.5 s"}},
                                        {4, {0.5, "< 0.5 s"}}, {5, {0.5, "< 0.5 s"}},
                                        {6, {0.5, "< 0.5 s"}}, {7, {1.0, "< 1 s"}}};

void printRow(const char* label, int step, const Figures& f, double bytesPerCell,
              bool withTarget = true) {
  std::printf("  %-10s step %d  wall %7.3f s  cpu %7.3f s  peak %7.1f MiB", label, step, f.wall,
              f.cpu, f.peakMiB);
  if (bytesPerCell > 0) std::printf("  %5.0f B/cell", bytesPerCell);
  const auto target = kTargets.at(step);
  if (withTarget) {
    std::printf("  [target %s: %s]", target.text, f.wall < target.seconds ? "met" : "MISSED");
  }
  std::printf("%s\n", f.exitCode == 0 ? "" : "  (step did not end in Done)");
}

long cellsReadBy(int step, const bench::StoreSize& size) {
  switch (step) {
    case 2:
      return size.precountCells();
    case 3:
      return size.shelfCells();
    case 4:
    case 5:
    case 6:
      return size.reportCells();
    default:
      return 0;
  }
}

struct Options {
  std::vector<double> sizes = {0.5, 1, 2};
  fs::path work = fs::temp_directory_path() / "stw-bench-steps";
  std::string program;
  int runs = 3;
  bool pandas = false, keep = false, generateOnly = false, ordersOnly = false;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  options.program = utf8Of(bench::thisProgram().parent_path() /
                           ("stocktake-workbench" + bench::thisProgram().extension().string()));
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--sizes" && value) {
      options.sizes.clear();
      std::istringstream list(value);
      for (std::string item; std::getline(list, item, ',');)
        options.sizes.push_back(std::stod(item));
      ++i;
    } else if (option == "--work" && value) {
      options.work = value, ++i;
    } else if (option == "--program" && value) {
      options.program = value, ++i;
    } else if (option == "--runs" && value) {
      options.runs = std::max(1, std::atoi(value)), ++i;
    } else if (option == "--pandas") {
      options.pandas = true;
    } else if (option == "--keep") {
      options.keep = true;
    } else if (option == "--generate-only") {
      options.generateOnly = options.keep = true;
    } else if (option == "--orders-only") {
      options.ordersOnly = true;
    } else {
      std::fprintf(
          stderr,
          "usage: bench_steps_large [--sizes 0.5,1,2] [--runs 3] [--work FOLDER]\n"
          "                         [--program PATH] [--pandas] [--keep] [--generate-only]\n"
          "                         [--orders-only]\n");
      std::exit(2);
    }
  }
  return options;
}

// Step 6 on stores of its two variance documents alone, by the order of the variances.
void benchSelfCheckOrders(const Options& options) {
  std::printf("step 6 by the order of its variances (target at 20,000 rows)\n");
  for (int rows : {20000, 50000}) {
    for (auto order : {bench::VarianceOrder::kDescendingAroundZero,
                       bench::VarianceOrder::kOrganPipe, bench::VarianceOrder::kShuffled}) {
      const fs::path drive = options.work / ("orders-" + std::to_string(rows));
      fs::remove_all(drive);
      fs::create_directories(drive / "home");
      inChild(
          {"orders", utf8Of(drive), std::to_string(rows), std::to_string(static_cast<int>(order))});
      std::printf(" %d rows, %s:\n", rows, bench::orderName(order));
      const auto whole = bestOf(options.runs, [&] {
        return runProcess(runnerArguments(options.program, drive, 6), drive / "home",
                          drive / "step6.log");
      });
      printRow("process", 6, whole, 0, rows == 20000);
      const auto inProcess = bestOf(options.runs, [&] {
        return inChild({"step", utf8Of(drive), "6"});
      });
      printRow("in-process", 6, inProcess, 0, rows == 20000);
      if (!options.keep) fs::remove_all(drive);
    }
  }
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
  platform::ProgramArguments arguments(systemArgc, systemArgv);  // UTF-8 on every system
  const int argc = arguments.count();
  char** argv = arguments.vector();
  if (argc > 1 && std::strcmp(argv[1], kChildOption) == 0) {
    return childWork(std::vector<std::string>(argv + 2, argv + argc));
  }
  const Options options = parseOptions(argc, argv);
  if (options.ordersOnly) {
    benchSelfCheckOrders(options);
    return 0;
  }
  const fs::path pandasScript = fs::path(STW_SOURCE_DIR) / "bench" / "pandas_steps.py";
  std::map<double, Figures> totalBySize;
  for (double factor : options.sizes) {
    const auto size = bench::StoreSize::scaled(factor);
    const fs::path drive = options.work / ("x" + std::to_string(factor).substr(0, 4));
    fs::remove_all(drive);
    fs::create_directories(drive / "home");
    std::printf(
        "size %.2g: %d items, %d pre-count exports of %d rows, %d shelf exports of %d rows\n",
        factor, size.items, size.precountFiles, size.precountRows, size.shelfFiles, size.shelfRows);
    const auto generated = inChild({"generate", utf8Of(drive), std::to_string(factor)});
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(drive / "D"))
      if (entry.is_regular_file()) bytes += entry.file_size();
    std::printf("  generated %.1f MB of .xls in %.1f s: %s\n", bytes / 1e6, generated.wall,
                utf8Of(drive).c_str());
    if (options.generateOnly) continue;

    auto ourStep = [&](int step) {
      return bestOf(options.runs, [&] {
        return runProcess(runnerArguments(options.program, drive, step), drive / "home",
                          drive / ("step" + std::to_string(step) + ".log"));
      });
    };
    Figures total;
    for (int step = 2; step <= 7; ++step) {
      const auto whole = ourStep(step);
      const long cells = cellsReadBy(step, size);
      printRow("process", step, whole, cells ? whole.peakMiB * 1048576 / cells : 0);
      const auto inProcess = bestOf(options.runs, [&] {
        return inChild({"step", utf8Of(drive), std::to_string(step)});
      });
      printRow("in-process", step, inProcess, cells ? inProcess.peakMiB * 1048576 / cells : 0);
      total.wall += whole.wall;
      total.cpu += whole.cpu;
    }
    totalBySize[factor] = total;
    std::printf("  steps 2-7 as processes: wall %.3f s  cpu %.3f s  [target < 2 s at size 1%s]\n",
                total.wall, total.cpu,
                factor != 1      ? ""
                : total.wall < 2 ? ": met"
                                 : ": MISSED");

    if (options.pandas) {
      for (int step : {2, 3}) {
        const auto pandas = bestOf(options.runs, [&] {
          return runProcess({"/usr/bin/python3", pandasScript.string(), std::to_string(step),
                             (drive / "D" / bench::kFolderName).string()},
                            drive / "home", drive / ("pandas" + std::to_string(step) + ".log"));
        });
        // Ours again right after, so both ran on the same machine at the same time.
        const auto ours = ourStep(step);
        std::printf(
            "  pandas     step %d  wall %7.3f s  cpu %7.3f s  peak %7.1f MiB  ours %.3f s / "
            "%.3f s cpu: %.1fx by wall, %.1fx by cpu  [target >= 20x]%s\n",
            step, pandas.wall, pandas.cpu, pandas.peakMiB, ours.wall, ours.cpu,
            pandas.wall / ours.wall, pandas.cpu / ours.cpu,
            pandas.exitCode == 0 ? "" : "  (pandas failed)");
      }
    }
    if (!options.keep) fs::remove_all(drive);
  }
  for (const auto& [factor, total] : totalBySize) {
    if (!totalBySize.count(factor / 2)) continue;
    const Figures& half = totalBySize[factor / 2];
    std::printf("growth %.2g -> %.2g: %.2fx by wall, %.2fx by cpu  [target <= 2.2x]\n", factor / 2,
                factor, total.wall / half.wall, total.cpu / half.cpu);
  }
  if (!options.generateOnly) benchSelfCheckOrders(options);
  return 0;
}
