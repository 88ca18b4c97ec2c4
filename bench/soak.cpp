// Soak: the whole sample stocktake, steps 1 to 7, run again and again in one process, as a
// store's machine runs the program all day. Prints the resident memory and the time of every
// run, and checks that every run leaves the same results as the first: every output file
// with the same content (the workbook's own save time and the seconds a step took left
// aside), and the archive holding exactly the results folder's files.
// Usage: bench_soak [runs] (default 200). Exit status 1 when a run fails or differs.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/step_registry.h"
#include "cli/scripted_user_interface.h"
#include "platform/shell/resident_memory.h"
#include "platform/spreadsheet/formats/xlsx/zip_package.h"
#include "run/platform_services.h"
#include "run/workbench.h"
#include "steps/archive/packaging_step.h"

namespace {
namespace fs = std::filesystem;

const char* const kStore = "云泽国内出发店";
const char* const kFolder = "D:\\云泽国内出发店 2025-09-25 盘点";

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The entries of a ZIP file held in memory: name -> content.
std::map<std::string, std::string> zipEntries(const std::string& bytes) {
  std::map<std::string, std::string> entries;
  try {
    spreadsheet::xlsx::ZipPackage package(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    for (const auto& entry : package.entries()) {
      entries[entry.name] = package.read(entry.name).value_or("");
    }
  } catch (const std::exception& failure) {
    entries["(not a zip)"] = failure.what();
  }
  return entries;
}

// A file's content with what may differ from run to run taken out: an .xlsx's save time
// (docProps/core.xml), the seconds a step took in the run log ("耗时: 0.02 秒").
std::string comparable(const std::string& name, const std::string& bytes) {
  if (name.ends_with(".xlsx")) {
    std::string out;
    for (auto& [entry, content] : zipEntries(bytes)) {
      if (entry == "docProps/core.xml") continue;
      out += entry + "\n" + content + "\n";
    }
    return out;
  }
  if (name.ends_with("软件运行日志.txt")) {
    static const std::regex seconds("[0-9.]+ 秒");
    return std::regex_replace(bytes, seconds, "# 秒");
  }
  return bytes;
}

// Every output of the run: the results folder's files and the archive's entries, each
// compared with the file it was packed from.
std::map<std::string, std::string> outputsOf(const fs::path& results, const fs::path& archive,
                                             std::string& problem) {
  std::map<std::string, std::string> outputs;
  std::map<std::string, std::string> rawFiles;
  for (const auto& entry : fs::recursive_directory_iterator(results)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), results).generic_string();
    rawFiles[name] = readAll(entry.path());
    outputs[name] = comparable(name, rawFiles[name]);
  }
  std::size_t packed = 0;
  for (auto& [name, content] : zipEntries(readAll(archive))) {
    if (name.ends_with("/")) continue;
    ++packed;
    // The log gains the packing's last entries after the archive is made.
    const auto file = rawFiles.find(name);
    const bool same = file != rawFiles.end() &&
                      (name.ends_with("软件运行日志.txt") ? file->second.starts_with(content)
                                                          : file->second == content);
    if (!same) problem = "archive entry differs from its file: " + name;
  }
  if (packed != rawFiles.size()) problem = "archive does not hold every result file";
  outputs["(archive entries)"] = std::to_string(packed);
  return outputs;
}

// One stocktake: step 1 (replacing the folder of the run before), the sample exports put in
// place, steps 2 to 7. False when a step does not end as done.
bool runStocktake(workbench::PlatformServices& platform, const fs::path& samples) {
  cli::ScriptedUserInterface ui;
  ui.storeCombo = kStore;
  ui.answersByTitle["确认覆盖"] = workbench::MessageAnswer::Yes;
  ui.inputsByTitle["保存位置"] = packaging::kProposedSaveFolder;
  workbench::Workbench run(ui, platform);
  run.初始化日志系统();
  for (const auto& step : app::allSteps()) {
    if (step.run(run) != workbench::StepOutcome::Done) {
      std::fprintf(stderr, "step %d did not finish: %s\n", step.number, ui.statusText.c_str());
      return false;
    }
    if (step.number == 1) {
      run.files().CopyFolder((samples / "系统导出").string(), run.主文件夹路径 + "\\系统导出");
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const fs::path samples = fs::path(STW_SOURCE_DIR) / "samples" / "stocktake";
  std::string pattern = (fs::temp_directory_path() / "stw-soak-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const fs::path temporary = pattern;
  fs::create_directories(temporary / "D");
  fs::create_directories(temporary / "appdata");

  int exitStatus = 0;
  {
    workbench::PlatformServices platform{
        platform::UserFolders(temporary / "Desktop", temporary / "appdata")};
    platform.drives.map('D', temporary / "D");
    platform.drives.setCurrentDrive('D');
    platform.clock.fixAt({2025, 9, 25, 14, 30, 7});
    const fs::path results = platform.files.hostPath(std::string(kFolder) + "\\处理结果");
    const fs::path archive = platform.files.hostPath(
        packaging::压缩包路径(packaging::kProposedSaveFolder, "云泽国内出发店 2025-09-25 盘点"));

    std::map<std::string, std::string> first;
    std::vector<double> milliseconds;
    std::vector<long> resident;
    for (int i = 1; i <= runs; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const bool done = runStocktake(platform, samples);
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      resident.push_back(platform::residentKilobytes());
      std::string problem;
      const auto outputs = done ? outputsOf(results, archive, problem) : decltype(first){};
      if (i == 1) first = outputs;
      if (!done) problem = "a step failed";
      if (problem.empty() && outputs != first) {
        for (const auto& [name, content] : first) {
          const auto now = outputs.find(name);
          if (now == outputs.end() || now->second != content) problem = "differs: " + name;
        }
        if (problem.empty()) problem = "a file more than in run 1";
      }
      std::printf("run %3d  %7.1f ms  RSS %6ld KB  %s\n", i, milliseconds.back(), resident.back(),
                  problem.empty() ? "same outputs" : problem.c_str());
      if (!problem.empty()) exitStatus = 1;
    }

    auto sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double ms : milliseconds) total += ms;
    auto at = [&](int run) { return resident[std::min<std::size_t>(run, resident.size()) - 1]; };
    std::printf("\n%d runs of steps 1-7 on the sample stocktake, %zu output files each\n", runs,
                first.size() - 1);
    std::printf("time per run: median %.1f ms, best %.1f ms, mean %.1f ms\n",
                sorted[sorted.size() / 2], sorted.front(), total / runs);
    std::printf(
        "RSS: after run 1 %ld KB, after run 10 %ld KB, after run %d %ld KB, highest %ld KB\n",
        at(1), at(10), runs, at(runs), *std::max_element(resident.begin(), resident.end()));
    std::printf("outputs: %s\n", exitStatus == 0 ? "every run identical to run 1 (but for times)"
                                                 : "DIFFERENCES (see above)");
  }
  fs::remove_all(temporary);
  return exitStatus;
}
