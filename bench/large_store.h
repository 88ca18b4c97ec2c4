#pragma once
// A realistic large store for the benchmarks: the stocktake folder of one store with its
// pre-count exports, shelf exports and the four reports steps 4 to 6 read, written as
// the point-of-sale system exports them (.xls, item numbers with leading zeros, padded with
// spaces or split by a space now and then). Sizes scale together from the default store:
// 20,000 items, 40 pre-count exports of 1,000 rows, 400 shelf exports of 50 rows. Step 6
// also gets stores of its two variance documents alone, their variances in a chosen order.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/shell/utf8_path.h"
#include "platform/spreadsheet/api/sheet_application.h"

namespace bench {

inline constexpr const char* kStoreName = "基准门店";
inline constexpr const char* kStocktakeDate = "2025-09-25 10:00:00";
inline constexpr const char* kFolderName = "基准门店 2025-09-25 盘点";

struct StoreSize {
  int items = 20000;        // rows of each report; the item numbers in play
  int precountFiles = 40;   // pre-count exports ...
  int precountRows = 1000;  // ... of this many rows
  int shelfFiles = 400;     // shelf exports ...
  int shelfRows = 50;       // ... of this many rows

  // The default store with the number of items and of files scaled by `factor`.
  static StoreSize scaled(double factor) {
    StoreSize size;
    auto scale = [factor](int n) { return std::max(1, static_cast<int>(std::lround(n * factor))); };
    size.items = scale(size.items);
    size.precountFiles = scale(size.precountFiles);
    size.shelfFiles = scale(size.shelfFiles);
    return size;
  }
  // Non-empty cells of the exports each step reads (headers included).
  long precountCells() const { return precountFiles * (precountRows * 8L + 9); }
  long shelfCells() const { return shelfFiles * (shelfRows * 9L + 10); }
  long reportCells() const { return items * 12L + 2 * items * 9L + items / 2 * 9L; }
};

// The order of the variances down the variance handling document that step 6 sorts.
enum class VarianceOrder {
  kMixed,                 // -5 to 5, scattered, as a store's export has them
  kDescendingAroundZero,  // distinct, the largest first, one 0 in the middle
  kOrganPipe,             // rising to the middle and falling again (1, 2, ... 2, 1)
  kShuffled,              // distinct, in a random order
};

inline const char* orderName(VarianceOrder order) {
  switch (order) {
    case VarianceOrder::kMixed:
      return "mixed -5..5";
    case VarianceOrder::kDescendingAroundZero:
      return "descending, one 0 in the middle";
    case VarianceOrder::kOrganPipe:
      return "organ-pipe";
    case VarianceOrder::kShuffled:
      return "random, distinct";
  }
  return "";
}

namespace detail {

using spreadsheet::CellValue;

inline std::string itemNumber(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08d", n);
  return buffer;
}

inline void writeSheet(sheetapp::Application& excel, const std::string& path,
                       const char* const* header, const sheetapp::ValueTable& rows) {
  auto& book = excel.Workbooks().Add();
  auto sheet = book.Sheets(1);
  for (int c = 1; c <= rows.Columns(); ++c) {
    sheet.Cells(1, c).Value(header[c - 1]);
    // Columns of texts stay texts, also where they read as numbers ("00000031"), as the
    // point-of-sale system writes them.
    if (rows(1, c).isText()) {
      sheet.Range(sheet.Cells(2, c), sheet.Cells(rows.Rows() + 1, c)).NumberFormat("@");
    }
  }
  sheet.Range(sheet.Cells(2, 1), sheet.Cells(rows.Rows() + 1, rows.Columns())).Values(rows);
  book.SaveAs(path, sheetapp::XlFileFormat::xlExcel8);
  book.Close(false);
}

// Pre-count exports: every item on about two exports.
inline void writePrecountExports(sheetapp::Application& excel, const std::string& root,
                                 const StoreSize& size) {
  static const char* const kPrecountHeader[] = {
      "行号", "货号", "品名", "规格", "单位", "初盘数量", "复盘数量", "财务抽盘", "初复盘差异"};
  for (int f = 0; f < size.precountFiles; ++f) {
    sheetapp::ValueTable rows(size.precountRows, 9);
    for (int r = 1; r <= size.precountRows; ++r) {
      const int item = static_cast<int>((f * 997L + r * 31L) % size.items);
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
}

// Shelf exports: every item on two or three shelves.
inline void writeShelfExports(sheetapp::Application& excel, const std::string& root,
                              const StoreSize& size) {
  static const char* const kShelfHeader[] = {"行号", "条码",     "货号",     "品名",   "规格",
                                             "单位", "系统库存", "初盘数量", "零售价", "备注"};
  const int shelfItems = std::max(1, size.shelfFiles * size.shelfRows * 2 / 5);
  for (int f = 0; f < size.shelfFiles; ++f) {
    sheetapp::ValueTable rows(size.shelfRows, 10);
    for (int r = 1; r <= size.shelfRows; ++r) {
      const int item =
          static_cast<int>((f * static_cast<long>(size.shelfRows) + r) * 7 % shelfItems);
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

// The count-variance report (item numbers in E, two trailer rows) and the recount-variance
// report (item numbers in C); some items on no shelf, some numbers split by a space.
inline void writeVarianceReports(sheetapp::Application& excel, const std::string& root,
                                 const StoreSize& size) {
  static const char* const kCountHeader[] = {"序号",     "仓库",     "条码",     "类别",
                                             "货号",     "品名",     "单位",     "账面数量",
                                             "盘点数量", "盈亏数量", "盈亏金额", "零售价"};
  static const char* const kRecountHeader[] = {
      "序号", "条码", "货号", "品名", "单位", "账面数量", "初盘数量", "复盘数量", "差异数量"};
  const int items = size.items;
  sheetapp::ValueTable count(items + 2, 12);
  sheetapp::ValueTable recount(items, 9);
  for (int r = 1; r <= items; ++r) {
    const int item = static_cast<int>(r * 13L % items);
    std::string number = itemNumber(item);
    if (r % 50 == 0) number.insert(4, " ");
    count(r, 1) = CellValue::number(r);
    count(r, 2) = CellValue::text("总仓");
    count(r, 3) = CellValue::text("69" + itemNumber(item));
    count(r, 4) = CellValue::text("饮料");
    count(r, 5) = CellValue::text(number);
    count(r, 6) = CellValue::text("商品名称" + std::to_string(item));
    count(r, 7) = CellValue::text("瓶");
    count(r, 8) = CellValue::number(r % 20);
    count(r, 9) = CellValue::number(r % 23);
    count(r, 10) = CellValue::number(r % 23 - r % 20);
    count(r, 11) = CellValue::number((r % 23 - r % 20) * 2.5);
    count(r, 12) = CellValue::number(3.5);

    const int other = static_cast<int>(r * 17L % items);
    std::string otherNumber = itemNumber(other);
    if (r % 50 == 0) otherNumber.insert(4, " ");
    recount(r, 1) = CellValue::number(r);
    recount(r, 2) = CellValue::text("69" + itemNumber(other));
    recount(r, 3) = CellValue::text(otherNumber);
    recount(r, 4) = CellValue::text("商品名称" + std::to_string(other));
    recount(r, 5) = CellValue::text("瓶");
    recount(r, 6) = CellValue::number(r % 20);
    recount(r, 7) = CellValue::number(r % 23);
    recount(r, 8) = CellValue::number(r % 19);
    recount(r, 9) = CellValue::number(r % 19 - r % 20);
  }
  count(items + 1, 3) = CellValue::text("合计");
  for (int c = 8; c <= 11; ++c) count(items + 1, c) = CellValue::number(1);
  count(items + 2, 8) = CellValue::text("制单人：");
  count(items + 2, 10) = CellValue::text("审核人：");
  writeSheet(excel, root + "\\系统导出\\盘点报表-盘点差异.xls", kCountHeader, count);
  writeSheet(excel, root + "\\系统导出\\盘点报表-复盘差异.xls", kRecountHeader, recount);
}

// The variances of the `count` rows of the variance handling document, top to bottom.
inline std::vector<int> currentVariances(VarianceOrder order, int count) {
  std::vector<int> variances(count);
  for (int r = 1; r <= count; ++r) {
    switch (order) {
      case VarianceOrder::kMixed:
        variances[r - 1] = static_cast<int>(r * 7919L % 11) - 5;
        break;
      case VarianceOrder::kDescendingAroundZero:
        variances[r - 1] = count / 2 - r;
        break;
      case VarianceOrder::kOrganPipe:
        variances[r - 1] = std::min(r, count + 1 - r);
        break;
      case VarianceOrder::kShuffled:
        variances[r - 1] = r - count / 2;
        break;
    }
  }
  if (order == VarianceOrder::kShuffled) {
    std::shuffle(variances.begin(), variances.end(), std::mt19937(20251));
  }
  return variances;
}

// The variance handling document, its variances in `order` (the mixed one with a blank item
// number every 500 rows), and the previous one for every other item (variances -5 to 5).
inline void writeVarianceDocuments(sheetapp::Application& excel, const std::string& root,
                                   const StoreSize& size,
                                   VarianceOrder order = VarianceOrder::kMixed) {
  static const char* const kHeader[] = {"行号",     "类别名称",       "货号",
                                        "品名",     "系统库存",       "盘点总数量",
                                        "盈亏数量", "盈亏金额(进价)", "差异原因"};
  for (int previous = 0; previous < 2; ++previous) {
    const int count = previous ? size.items / 2 : size.items;
    sheetapp::ValueTable table(count, 9);
    const auto current = currentVariances(order, count);
    for (int r = 1; r <= count; ++r) {
      const int item = previous ? r * 2 : r;
      const int variance =
          previous ? static_cast<int>((item * 7919L + 3) % 11) - 5 : current[r - 1];
      table(r, 1) = CellValue::number(r);
      table(r, 2) = CellValue::text("类别" + std::to_string(item % 40));
      // Only the mixed document leaves item numbers blank: the ordered ones keep every row
      // in the block step 6 sorts, so its order stays the one chosen.
      if (previous || order != VarianceOrder::kMixed || r % 500 != 0) {
        table(r, 3) = CellValue::text(itemNumber(item));
      }
      table(r, 4) = CellValue::text("商品名称" + std::to_string(item));
      table(r, 5) = CellValue::number(20);
      table(r, 6) = CellValue::number(20 + variance);
      table(r, 7) = CellValue::number(variance);
      table(r, 8) = CellValue::number(variance * 2.35);
      table(r, 9) = CellValue::text(variance < 0 ? "少货" : "");
    }
    writeSheet(excel,
               root + (previous ? "\\系统导出\\上次差异处理单.xls" : "\\系统导出\\差异处理单.xls"),
               kHeader, table);
  }
}

}  // namespace detail

inline void createStocktakeFolders(const std::filesystem::path& driveD) {
  for (const char* sub : {"系统导出/预盘单", "系统导出/存货盘点单", "处理结果/预盘单仓库总和",
                          "处理结果/存货盘点单总和"}) {
    std::filesystem::create_directories(driveD / platform::pathFromUtf8(kFolderName) /
                                        platform::pathFromUtf8(sub));
  }
}

// Writes the stocktake folder `kFolderName` with every export into the host folder that
// stands for drive D:, as step 1 and the store's clerks would have left it.
inline void generateLargeStore(const std::filesystem::path& driveD, const StoreSize& size) {
  createStocktakeFolders(driveD);
  platform::DriveMap drives;
  drives.map('D', driveD);
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  const std::string windowsRoot = std::string("D:\\") + kFolderName;
  detail::writePrecountExports(excel, windowsRoot, size);
  detail::writeShelfExports(excel, windowsRoot, size);
  detail::writeVarianceReports(excel, windowsRoot, size);
  detail::writeVarianceDocuments(excel, windowsRoot, size);
}

// Writes the stocktake folder with only the two variance handling documents of `items` rows,
// the current one's variances in `order`: what step 6 reads (it goes on without a shelf table).
inline void generateSelfCheckStore(const std::filesystem::path& driveD, int items,
                                   VarianceOrder order) {
  createStocktakeFolders(driveD);
  platform::DriveMap drives;
  drives.map('D', driveD);
  sheetapp::Application excel(drives);
  excel.DisplayAlerts(false);
  StoreSize size;
  size.items = items;
  detail::writeVarianceDocuments(excel, std::string("D:\\") + kFolderName, size, order);
}

}  // namespace bench
