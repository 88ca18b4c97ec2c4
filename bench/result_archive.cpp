// Result archive benchmark: packs a results folder of many spreadsheet-sized files (200 files,
// 50 MB by default, a tenth of them in a sub-folder) with the program's own ZIP writer, which
// reopens and checks the archive before it returns, and measures the check alone. Shows the
// median of several runs, since a shared machine's timings scatter, and the CPU time beside
// the wall time. Usage: bench_result_archive [files] [megabytes] [runs]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/shell/drive_map.h"
#include "platform/shell/file_system.h"
#include "platform/shell/zip_archive.h"

namespace {
namespace fs = std::filesystem;

// Rows of item numbers, names and quantities, with a share of bytes that do not compress
// (as the binary parts of a spreadsheet file).
std::string sheetLikeBytes(std::size_t size, std::mt19937& random) {
  std::string bytes;
  bytes.reserve(size + 128);
  char row[128];
  while (bytes.size() < size) {
    const int n = std::snprintf(row, sizeof row, "%013llu\t商品名称%u\t%u\t%.2f\n",
                                1000000000000ULL + random() % 9000000000000ULL, random() % 5000,
                                random() % 100, (random() % 10000) / 100.0);
    bytes.append(row, static_cast<std::size_t>(n));
    if (random() % 10 < 3) {
      for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<char>(random()));
    }
  }
  bytes.resize(size);
  return bytes;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall, cpu;
};

Timing measure(const std::function<void()>& work) {
  const double cpu = cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          cpuSeconds() - cpu};
}

Timing median(std::vector<Timing> runs) {
  std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.wall < b.wall; });
  return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 200;
  const double megabytes = argc > 2 ? std::atof(argv[2]) : 50;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;

  std::string pattern = (fs::temp_directory_path() / "bench-archive-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path drive = pattern;
  const fs::path results = drive / "处理结果";
  fs::create_directories(results / "预盘单仓库总和");
  std::mt19937 random(7);
  const auto perFile = static_cast<std::size_t>(megabytes * 1e6 / files);
  for (int i = 0; i < files; ++i) {
    const fs::path name = (i % 10 == 0 ? results / "预盘单仓库总和" : results) /
                          ("结果" + std::to_string(i) + ".xls");
    std::ofstream(name, std::ios::binary) << sheetLikeBytes(perFile, random);
  }

  platform::DriveMap drives;
  drives.map('D', drive);
  platform::FileSystem fileSystem(drives);
  platform::ZipArchiver zip(fileSystem);
  std::vector<Timing> packs, checks;
  for (int run = 0; run < runs; ++run) {
    packs.push_back(measure([&] { zip.packFolder("D:\\处理结果\\", "D:\\结果.zip"); }));
    checks.push_back(measure([&] { zip.verifiedEntries("D:\\结果.zip"); }));
  }
  const auto pack = median(packs), check = median(checks);
  std::printf("%d files, %.1f MB -> archive %.1f MB; median of %d runs\n", files,
              files * perFile / 1e6, fs::file_size(drive / "结果.zip") / 1e6, runs);
  std::printf("write and check: %.3f s wall, %.3f s CPU\n", pack.wall, pack.cpu);
  std::printf("  of which check: %.3f s wall, %.3f s CPU\n", check.wall, check.cpu);
  fs::remove_all(drive);
  return 0;
}
