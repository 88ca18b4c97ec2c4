#include "platform/spreadsheet/formats/xls/xls_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_globals.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_sheet.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_sst.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_styles.h"
#include "platform/spreadsheet/formats/xls/cfb_writer.h"

namespace spreadsheet::xls {
namespace {

constexpr std::size_t kMaxSheetName = 31;
// Upper bounds for sizing the output once.
constexpr std::size_t kMaxCellRecord = 18;
constexpr std::size_t kRowRecord = 20;
constexpr std::size_t kSheetAllowance = 16384;     // page set-up, columns, window
constexpr std::size_t kGlobalsAllowance = 262144;  // fonts, formats, XFs, sheet list, names
// The string table's record headers, option bytes and EXTSST beyond 3 bytes a string and two
// a UTF-8 byte.
constexpr std::size_t kSstAllowance = 65536;

[[noreturn]] void refuse(const std::string& what) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "无法保存为 .xls 文件：" + what);
}

void checkSheetName(const WorkbookModel& book, int index) {
  const std::string& name = book.sheet(index).name();
  const std::u16string units = utf8ToUtf16(name);
  if (units.empty()) refuse("工作表名称为空");
  if (units.size() > kMaxSheetName) refuse("工作表名称“" + name + "”超过 31 个字符");
  if (name.find_first_of(":\\/?*[]") != std::string::npos || name.front() == '\'' ||
      name.back() == '\'') {
    refuse("工作表名称“" + name + "”含有不允许的字符");
  }
  if (book.findSheet(name) != &book.sheet(index)) refuse("工作表名称“" + name + "”重复");
}

bool inGrid(const CellRange& range) {
  return range.first.row >= 1 && range.first.col >= 1 && range.first.row <= range.last.row &&
         range.first.col <= range.last.col && range.last.row <= kXlsMaxRows &&
         range.last.col <= kXlsMaxCols;
}

// The format holds 65536 rows and 256 columns; nothing of a sheet may lie beyond. `lastCol`
// is the sheet's last column holding a cell.
void checkGrid(const SheetModel& sheet, int lastCol) {
  const std::string where = "工作表“" + sheet.name() + "”";
  const bool rowsBeyond =
      sheet.lastRow() > kXlsMaxRows ||
      (!sheet.rowInfos().empty() && sheet.rowInfos().rbegin()->first > kXlsMaxRows);
  if (rowsBeyond) refuse(where + "超过 65536 行");
  const bool colsBeyond = lastCol > kXlsMaxCols || (!sheet.columns().empty() &&
                                                    sheet.columns().rbegin()->first > kXlsMaxCols);
  if (colsBeyond) refuse(where + "超过 256 列");
  for (const CellRange& merge : sheet.merges()) {
    if (!inGrid(merge)) refuse(where + "的合并区域 " + formatRange(merge) + " 超出范围");
  }
  const PageSetup& setup = sheet.pageSetup();
  if (setup.printArea && !inGrid(*setup.printArea)) refuse(where + "的打印区域超出范围");
  if (setup.printTitleRows &&
      !inGrid(CellRange{{setup.printTitleRows->first, 1}, {setup.printTitleRows->last, 1}})) {
    refuse(where + "的打印标题行超出范围");
  }
}

// What one pass over a sheet's cells finds, for checking and sizing: its stored cells, its
// text cells and their bytes, and its last column holding a cell.
struct SheetCensus {
  std::size_t cells = 0;
  std::size_t texts = 0;
  std::size_t textBytes = 0;
  int lastCol = 0;
};

// Marks the styles in use, and takes each sheet's census.
std::vector<bool> usedStyles(const WorkbookModel& book, std::vector<SheetCensus>& census) {
  std::vector<bool> used(book.styles().size(), false);
  used[0] = true;
  for (int i = 0; i < book.sheetCount(); ++i) {
    const SheetModel& sheet = book.sheet(i);
    SheetCensus counted;
    sheet.forEachCell([&](int, int col, const Cell& cell) {
      used[cell.style] = true;
      ++counted.cells;
      counted.lastCol = std::max(counted.lastCol, col);
      if (cell.value.isText()) {
        ++counted.texts;
        counted.textBytes += cell.value.asText().size();
      }
    });
    census.push_back(counted);
    for (const auto& [row, info] : sheet.rowInfos()) used[info.style] = true;
    for (const auto& [col, info] : sheet.columns()) used[info.style] = true;
  }
  return used;
}

// Builds the file in `file`, which holds nothing yet.
void buildXls(const WorkbookModel& book, Biff8Buffer& file) {
  if (book.sheetCount() == 0) refuse("工作簿中没有工作表");
  std::vector<SheetCensus> census;
  const std::vector<bool> used = usedStyles(book, census);
  for (int i = 0; i < book.sheetCount(); ++i) {
    checkSheetName(book, i);
    checkGrid(book.sheet(i), census[i].lastCol);
  }
  const int active = std::clamp(book.activeSheet(), 0, book.sheetCount() - 1);
  const XfTable xfs(book.styles(), used);
  std::size_t textCount = 0, textBytes = 0;
  for (const SheetCensus& sheet : census) {
    textCount += sheet.texts;
    textBytes += sheet.textBytes;
  }

  // The whole file is written in one buffer reserved once (with a sink, the few megabytes it
  // holds at a time): the compound-file header, the globals, the sheets; then the compound
  // file is finished around it. The string table is sized for every text being new.
  std::size_t streamEstimate = kGlobalsAllowance + kSstAllowance + 3 * textCount + 2 * textBytes;
  for (int i = 0; i < book.sheetCount(); ++i) {
    const SheetModel& sheet = book.sheet(i);
    streamEstimate += census[i].cells * kMaxCellRecord +
                      static_cast<std::size_t>(sheet.lastRow()) * kRowRecord +
                      sheet.merges().size() * 8 + kSheetAllowance;
  }
  file.reserve(compoundFileSize(streamEstimate));
  std::memset(file.extend(kCfbHeaderSize), 0, kCfbHeaderSize);
  const std::vector<std::size_t> sheetPositions = writeGlobals(file, book, xfs);
  std::vector<std::vector<std::uint32_t>> textIndexes;
  {
    // Each sheet's texts take their indexes, new ones going into the table as they come.
    SharedStringTable strings(file, file.size() - kCfbHeaderSize, textCount);
    for (int i = 0; i < book.sheetCount(); ++i) {
      textIndexes.push_back(addSheetTexts(book.sheet(i), census[i].texts, strings));
    }
    strings.finish();
  }
  endGlobals(file);
  for (int i = 0; i < book.sheetCount(); ++i) {
    std::uint8_t position[4];
    putU32(position, static_cast<std::uint32_t>(file.size() - kCfbHeaderSize));
    file.patch(sheetPositions[i], position, sizeof position);
    writeSheetSubstream(file, book.sheet(i), i == active, xfs, textIndexes[i]);
  }
  finishSingleStreamCompoundFile(file, u"Workbook");
}

}  // namespace

std::vector<std::uint8_t> writeXls(const WorkbookModel& book) {
  Biff8Buffer file;
  buildXls(book, file);
  return file.release();
}

void writeXls(const WorkbookModel& book, FileBytesSink& sink) {
  Biff8Buffer file(&sink);
  try {
    buildXls(book, file);
  } catch (...) {
    sink.settle();  // the sink may still be reading the buffer
    throw;
  }
  file.handOnTheRest();
}

}  // namespace spreadsheet::xls
