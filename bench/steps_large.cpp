// Steps 2 to 6 on a generated large store: 40 pre-count exports of 1,000 rows, 400 shelf
// exports of 50 rows (items on several shelves), a count-variance and a recount-variance
// report of 20,000 item rows each, a variance handling document of 20,000 rows and its
// previous document; then the same at half and at twice the size. Prints each step's
// wall time and peak memory; every step runs in a child process of its own so its peak is its own.
//
//   bench_steps_large [WORK_FOLDER]

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "cli/scripted_user_interface.h"
#include "platform/spreadsheet/api/sheet_application.h"
#include "run/workbench.h"
#include "steps/precount/precount_step.h"
#include "steps/recount/recount_step.h"
#include "steps/selfcheck/selfcheck_step.h"
#include "steps/shelf/shelf_step.h"
#include "steps/variance/variance_step.h"

namespace fs = std::filesystem;
using spreadsheet::CellValue;

namespace {

constexpr const char* kFolderName = "基准门店 2025-09-25 盘点";

std::string itemNumber(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08d", n);  // leading zeros, as exports have them
  return buffer;
}

void writeSheet(sheetapp::Application& excel, const std::string& path, const char* const* header,
                const sheetapp::ValueTable& rows) {
  auto& book = excel.Workbooks().Add();
  auto sheet = book.Sheets(1);
  for (int c = 1; c <= rows.Columns(); ++c) sheet.Cells(1, c).Value(header[c - 1]);
  sheet.Range(sheet.Cells(2, 1), sheet.Cells(rows.Rows() + 1, rows.Columns())).Values(rows);
  book.SaveAs(path, sheetapp::xlExcel8);
  book.Close(false);
}

// The stocktake folder with `precountFiles` pre-count and `shelfFiles` shelf exports.
void generateStore(const platform::DriveMap& drives, int precountFiles, int shelfFiles) {
  static const char* const kPrecountHeader[] = {
      "行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
  static const char* const kShelfHeader[] = {"行号", "条码",     "货号",     "品名",   "规格",
                                             "单位", "系统库存", "初盘数量", "零售价", "备注"};
  const std::string root = std::string("D:\\") + kFolderName;
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  const int itemPool = 15000;
  for (int f = 0; f < precountFiles; ++f) {
    sheetapp::ValueTable rows(1000, 9);
    for (int r = 1; r <= 1000; ++r) {
      const int item = (f * 997 + r * 31) % itemPool;
      rows(r, 1) = CellValue::number(r);
      rows(r, 2) = CellValue::text(" " + itemNumber(item) + " ");
      rows(r, 3) = CellValue::text("商品名称" + std::to_string(item));
      rows(r, 4) = CellValue::text("500ml");
      rows(r, 5) = CellValue::text("瓶");
      rows(r, 6) = CellValue::number(r % 17);
      rows(r, 7) = CellValue::number(r % 5);
      rows(r, 9) = CellValue::number(0);
    }
    writeSheet(excel, root + "\\系统导出\\预盘单\\预盘单" + std::to_string(f) + ".xls",
               kPrecountHeader, rows);
  }
  for (int f = 0; f < shelfFiles; ++f) {
    sheetapp::ValueTable rows(50, 10);
    for (int r = 1; r <= 50; ++r) {
      // About 8,000 items over 20,000 shelf rows: most items stand on two or three shelves.
      const int item = (f * 50 + r) * 7 % (shelfFiles * 20);
      rows(r, 1) = CellValue::number(r);
      rows(r, 2) = CellValue::text("69" + itemNumber(item));
      rows(r, 3) = CellValue::text(itemNumber(item));
      rows(r, 4) = CellValue::text("商品名称" + std::to_string(item));
      rows(r, 5) = CellValue::text("500ml");
      rows(r, 6) = CellValue::text("瓶");
      rows(r, 7) = CellValue::number(r);
      rows(r, 8) = CellValue::number(r - 1);
      rows(r, 9) = CellValue::number(3.5);
    }
    writeSheet(excel, root + "\\系统导出\\存货盘点单\\存货盘点单（S" + std::to_string(f) + "）.xls",
               kShelfHeader, rows);
  }
}

// The count-variance report: `items` rows of the twelve report columns (item numbers in E,
// some not on any shelf, some with inner spaces) and its two trailer rows.
void generateCountVariance(const platform::DriveMap& drives, int items, int shelfFiles) {
  static const char* const kHeader[] = {"序号",     "仓库",     "条码",     "类别",
                                        "货号",     "品名",     "单位",     "账面数量",
                                        "盘点数量", "盈亏数量", "盈亏金额", "零售价"};
  sheetapp::ValueTable rows(items + 2, 12);
  for (int r = 1; r <= items; ++r) {
    const int item = r * 13 % (shelfFiles * 25);
    std::string number = itemNumber(item);
    if (r % 50 == 0) number.insert(4, " ");
    rows(r, 1) = CellValue::number(r);
    rows(r, 2) = CellValue::text("总仓");
    rows(r, 3) = CellValue::text("69" + itemNumber(item));
    rows(r, 4) = CellValue::text("饮料");
    rows(r, 5) = CellValue::text(number);
    rows(r, 6) = CellValue::text("商品名称" + std::to_string(item));
    rows(r, 7) = CellValue::text("瓶");
    rows(r, 8) = CellValue::number(r % 20);
    rows(r, 9) = CellValue::number(r % 23);
    rows(r, 10) = CellValue::number(r % 23 - r % 20);
    rows(r, 11) = CellValue::number((r % 23 - r % 20) * 2.5);
    rows(r, 12) = CellValue::number(3.5);
  }
  rows(items + 1, 3) = CellValue::text("合计");
  for (int c = 8; c <= 11; ++c) rows(items + 1, c) = CellValue::number(1);
  rows(items + 2, 8) = CellValue::text("制单人：");
  rows(items + 2, 10) = CellValue::text("审核人：");
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  writeSheet(excel, std::string("D:\\") + kFolderName + "\\系统导出\\盘点报表-盘点差异.xls",
             kHeader, rows);
}

// The recount-variance report: `items` rows of its nine columns (item numbers in C, some
// not on any shelf, some with inner spaces), no trailer rows.
void generateRecountVariance(const platform::DriveMap& drives, int items, int shelfFiles) {
  static const char* const kHeader[] = {"序号",     "条码",     "货号",     "品名",    "单位",
                                        "账面数量", "初盘数量", "复盘数量", "差异数量"};
  sheetapp::ValueTable rows(items, 9);
  for (int r = 1; r <= items; ++r) {
    const int item = r * 17 % (shelfFiles * 25);
    std::string number = itemNumber(item);
    if (r % 50 == 0) number.insert(4, " ");
    rows(r, 1) = CellValue::number(r);
    rows(r, 2) = CellValue::text("69" + itemNumber(item));
    rows(r, 3) = CellValue::text(number);
    rows(r, 4) = CellValue::text("商品名称" + std::to_string(item));
    rows(r, 5) = CellValue::text("瓶");
    rows(r, 6) = CellValue::number(r % 20);
    rows(r, 7) = CellValue::number(r % 23);
    rows(r, 8) = CellValue::number(r % 19);
    rows(r, 9) = CellValue::number(r % 19 - r % 20);
  }
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  writeSheet(excel, std::string("D:\\") + kFolderName + "\\系统导出\\盘点报表-复盘差异.xls",
             kHeader, rows);
}

// The variance handling document of `rows` items (variances -5 to 5, a blank item number
// every 500 rows) and the previous one for every other item.
void generateVarianceDocuments(const platform::DriveMap& drives, int rows) {
  static const char* const kVarianceHeader[] = {"行号",     "类别名称",       "货号",
                                                "品名",     "系统库存",       "盘点总数量",
                                                "盈亏数量", "盈亏金额(进价)", "差异原因"};
  const std::string root = std::string("D:\\") + kFolderName;
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  for (int previous = 0; previous < 2; ++previous) {
    const int count = previous ? rows / 2 : rows;
    sheetapp::ValueTable table(count, 9);
    for (int r = 1; r <= count; ++r) {
      const int item = previous ? r * 2 : r;
      const int variance = (item * 7919 + previous * 3) % 11 - 5;
      table(r, 1) = CellValue::number(r);
      table(r, 2) = CellValue::text("类别" + std::to_string(item % 40));
      if (previous || r % 500 != 0) table(r, 3) = CellValue::text(itemNumber(item));
      table(r, 4) = CellValue::text("商品名称" + std::to_string(item));
      table(r, 5) = CellValue::number(20);
      table(r, 6) = CellValue::number(20 + variance);
      table(r, 7) = CellValue::number(variance);
      table(r, 8) = CellValue::number(variance * 2.35);
      table(r, 9) = CellValue::text(variance < 0 ? "少货" : "");
    }
    writeSheet(excel,
               root + (previous ? "\\系统导出\\上次差异处理单.xls" : "\\系统导出\\差异处理单.xls"),
               kVarianceHeader, table);
  }
}

// Runs the step in a child process and prints its wall time and peak memory.
void measure(const fs::path& drive, const std::string& label,
             const std::function<void(workbench::Workbench&)>& step) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    workbench::PlatformServices platform{
        platform::UserFolders(drive / "desktop", drive / "appdata")};
    platform.drives.map('D', drive / "D");
    platform.drives.setCurrentDrive('D');
    cli::ScriptedUserInterface ui;
    workbench::Workbench run(ui, platform);
    run.门店名称 = "基准门店";
    run.盘点文件夹名 = kFolderName;
    run.主文件夹路径 = std::string("D:\\") + kFolderName;
    run.日志文件路径 = run.主文件夹路径 + "\\处理结果\\软件运行日志.txt";
    const auto start = std::chrono::steady_clock::now();
    step(run);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // CPU time too: on a busy machine the wall time says more about the neighbours.
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%-36s wall %7.3f s  cpu %7.3f s  peak %7.1f MiB  %s\n", label.c_str(), seconds,
                cpu, usage.ru_maxrss / 1024.0, ui.statusText.c_str());
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work =
      argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "stw-bench-steps";
  for (int halves : {1, 2, 4}) {
    const fs::path drive = work / ("x" + std::to_string(halves));
    fs::remove_all(drive);
    const fs::path root = drive / "D" / kFolderName;
    for (const char* sub : {"系统导出/预盘单", "系统导出/存货盘点单", "处理结果/预盘单仓库总和",
                            "处理结果/存货盘点单总和"}) {
      fs::create_directories(root / sub);
    }
    platform::DriveMap drives;
    drives.map('D', drive / "D");
    const int precountFiles = 20 * halves, shelfFiles = 200 * halves, items = 10000 * halves;
    std::printf("generating %d pre-count files of 1000 rows, %d shelf files of 50 rows...\n",
                precountFiles, shelfFiles);
    generateStore(drives, precountFiles, shelfFiles);
    generateCountVariance(drives, items, shelfFiles);
    generateRecountVariance(drives, items, shelfFiles);
    generateVarianceDocuments(drives, items);
    measure(drive, "step 2 (" + std::to_string(precountFiles) + " pre-count files)",
            [](workbench::Workbench& run) { steps::预盘单合并处理(run); });
    measure(drive, "step 3 (" + std::to_string(shelfFiles) + " shelf files)",
            [](workbench::Workbench& run) { steps::生成电子货架表(run); });
    measure(drive, "step 4 (" + std::to_string(items) + " report rows)",
            [](workbench::Workbench& run) { steps::盘点报表盘点差异处理(run); });
    measure(drive, "step 5 (" + std::to_string(items) + " report rows)",
            [](workbench::Workbench& run) { steps::复盘差异处理(run); });
    measure(drive, "step 6 (" + std::to_string(items) + " variance rows)",
            [](workbench::Workbench& run) { steps::盘点结束店铺自查处理(run); });
    fs::remove_all(drive);
  }
  return 0;
}
