/*
 * Turns one SheetModel into the records of a BIFF8 worksheet substream. writeSheetSubstream sets
 * the order: BOF, page set-up, column formats, a DIMENSIONS record whose body is patched once the
 * rows are written, the row blocks, WINDOW2, merged ranges and EOF. The row blocks come from
 * CellWriter, which writes each row's cells into a scratch buffer and reports the columns they
 * used, so that the ROW records can be written ahead of the cells of their block. Text cells refer
 * to shared strings through the indexes addSheetTexts returns, and these must be produced in the
 * same row-major order the cells are written in; encodeRk picks the compact RK form of a number
 * where that form is exact.
 */
#include "platform/spreadsheet/formats/xls/biff8_writer_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/error.h"
#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/header_footer_sections.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/model/text_limit.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls {
namespace {

// A block holds 32 rows, and the ROW records for all of them come before any of their cells.
constexpr int kRowsPerBlock = 32;
// 1026 ranges of 8 bytes plus the 2-byte count make 8210 bytes, which keeps each MERGEDCELLS
// record within the BIFF8 body limit of 8224 bytes.
constexpr std::size_t kMergesPerRecord = 1026;
constexpr std::size_t kMaxHeaderFooter = 255;
constexpr std::uint16_t kDefaultCellXf = 15;

// Throws the application-defined error with the sheet's name in its message; because it is
// noreturn, callers need no path after a failed check.
[[noreturn]] void refuse(const SheetModel& sheet, const std::string& what) {
  throw platform::Error(platform::error_number::kApplicationDefined,
                        "工作表“" + sheet.name() + "”无法保存为 .xls 文件：" + what);
}

// Converts points to twentieths of a point, rounded and clamped to [0, most]. For example, 15
// points gives 300, and a negative height gives 0.
std::uint16_t twips(double points, std::uint16_t most) {
  const long value = std::lround(points * 20);
  return static_cast<std::uint16_t>(std::clamp<long>(value, 0, most));
}

void f64Record(Biff8Buffer& out, std::uint16_t id, double value) {
  std::uint8_t body[8];
  putF64(body, value);
  out.record(id, body, 8);
}

// Writes a HEADER or FOOTER record. An empty text gives a record with no body, and a text of more
// than 255 UTF-16 units is refused, with the label saying which one.
void headerFooter(Biff8Buffer& out, const SheetModel& sheet, std::uint16_t id,
                  const std::string& text, const char* label) {
  const std::u16string units = utf8ToUtf16(text);
  if (units.size() > kMaxHeaderFooter) refuse(sheet, std::string(label) + "超过 255 个字符");
  const std::size_t start = out.beginRecord(id);
  if (!units.empty()) appendString(out, units);
  out.endRecord(start);
}

// Each break across the whole width of the sheet, as many as the application keeps.
void rowBreaks(Biff8Buffer& out, const std::vector<int>& rows) {
  // With no breaks, no record is written.
  if (rows.empty()) return;
  const std::size_t count = std::min(rows.size(), kMaxManualPageBreaks);
  const std::size_t start = out.beginRecord(record_type::kHorizontalPageBreaks);
  out.u16(static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // Rows are 1-based in the model and 0-based in the record, and they are clamped first, so row
    // 0 or below becomes 0. Each break spans from column 0 to the last column.
    out.u16(static_cast<std::uint16_t>(std::clamp(rows[i], 1, kXlsMaxRows) - 1));
    out.u16(0);
    out.u16(kXlsMaxCols - 1);
  }
  out.endRecord(start);
}

void pageSetup(Biff8Buffer& out, const SheetModel& sheet) {
  const PageSetup& setup = sheet.pageSetup();
  // Without a zoom the sheet is fitted to pages, which sets the fit bit in WSBOOL below; the SETUP
  // scale then falls back to 100.
  const bool fitToPages = !setup.zoom.has_value();
  u16Record(out, record_type::kPrintHeaders, 0);
  u16Record(out, record_type::kPrintGridlines, setup.printGridlines ? 1 : 0);
  u16Record(out, record_type::kGridSet, 1);
  const std::uint8_t guts[8] = {};
  out.record(record_type::kGuts, guts, sizeof guts);
  std::uint8_t defaultHeight[4];
  putU16(defaultHeight, 0);
  // The option flags are left at 0, and the height is capped at 8190 twips, the same cap the ROW
  // records use.
  putU16(defaultHeight + 2, twips(sheet.defaultRowHeight(), 8190));
  out.record(record_type::kDefaultRowHeight, defaultHeight, sizeof defaultHeight);
  // Automatic page breaks shown, outline summaries below and right, and fit to pages.
  u16Record(out, record_type::kWsBool,
            static_cast<std::uint16_t>(0x04C1 | (fitToPages ? 0x0100 : 0)));
  rowBreaks(out, setup.rowBreaks);

  headerFooter(out, sheet, record_type::kHeader,
               joinHeaderFooter(setup.leftHeader, setup.centerHeader, setup.rightHeader), "页眉");
  headerFooter(out, sheet, record_type::kFooter,
               joinHeaderFooter(setup.leftFooter, setup.centerFooter, setup.rightFooter), "页脚");
  u16Record(out, record_type::kHCenter, setup.centerHorizontally ? 1 : 0);
  u16Record(out, record_type::kVCenter, setup.centerVertically ? 1 : 0);
  f64Record(out, record_type::kLeftMargin, setup.leftMargin);
  f64Record(out, record_type::kRightMargin, setup.rightMargin);
  f64Record(out, record_type::kTopMargin, setup.topMargin);
  f64Record(out, record_type::kBottomMargin, setup.bottomMargin);

  std::uint8_t body[34] = {};
  // Out-of-range values are clamped rather than refused: the zoom to 10-400 percent and the fit
  // counts to 0-32767.
  putU16(body, static_cast<std::uint16_t>(std::clamp(setup.paperSize, 0, 0xFFFF)));
  putU16(body + 2, static_cast<std::uint16_t>(std::clamp(setup.zoom.value_or(100), 10, 400)));
  putU16(body + 4, 1);  // first page number
  putU16(body + 6, static_cast<std::uint16_t>(std::clamp(setup.fitToPagesWide, 0, 32767)));
  putU16(body + 8, static_cast<std::uint16_t>(std::clamp(setup.fitToPagesTall, 0, 32767)));
  // Pages down then over; paper size, scale and orientation valid.
  putU16(body + 10, setup.orientation == Orientation::Portrait ? 0x0002 : 0x0000);
  putU16(body + 12, 600);
  putU16(body + 14, 600);
  putF64(body + 16, setup.headerMargin);
  putF64(body + 24, setup.footerMargin);
  putU16(body + 32, 1);  // copies
  out.record(record_type::kSetup, body, sizeof body);
}

// A column's stored width in 1/256 of a character, at most the 255 characters BIFF allows.
std::uint16_t widthUnits(double characters) {
  constexpr double kMaxUnits = 255 * 256;
  // For example, a stored width of 300 characters would give 76800 and is capped at 65280.
  return static_cast<std::uint16_t>(std::min(storedColumnWidth(characters) * 256, kMaxUnits));
}

void columns(Biff8Buffer& out, const SheetModel& sheet, const XfTable& xfs) {
  // DEFCOLWIDTH holds whole characters, capped at 255. COLINFO records then follow for each run of
  // columns that sets a width, a style or hidden.
  u16Record(
      out, record_type::kDefColWidth,
      static_cast<std::uint16_t>(std::clamp(baseColumnWidth(sheet.defaultColumnWidth()), 0, 255)));
  // Neighbouring columns with the same settings share one record.
  struct Run {
    int first, last;
    ColumnInfo info;
  };
  std::vector<Run> runs;
  for (const auto& [col, info] : sheet.columns()) {
    // Columns with nothing of their own need no COLINFO.
    if (!info.width && info.style == 0 && !info.hidden) continue;
    // A column joins the previous run only when it directly follows it and its ColumnInfo compares
    // equal. For example, columns 3, 4 and 6 with equal settings give the runs 3-4 and 6.
    if (!runs.empty() && runs.back().last + 1 == col && runs.back().info == info) {
      runs.back().last = col;
    } else {
      runs.push_back({col, col, info});
    }
  }
  for (const Run& run : runs) {
    std::uint8_t body[12] = {};
    putU16(body, static_cast<std::uint16_t>(run.first - 1));
    putU16(body + 2, static_cast<std::uint16_t>(run.last - 1));
    // Columns without their own width get the sheet's default width.
    putU16(body + 4, widthUnits(run.info.width.value_or(sheet.defaultColumnWidth())));
    putU16(body + 6, xfs.xfOf(run.info.style));
    putU16(body + 8, static_cast<std::uint16_t>((run.info.hidden ? 0x0001 : 0) |
                                                (run.info.width ? 0x0002 : 0)));
    out.record(record_type::kColInfo, body, sizeof body);
  }
}

// Fixed-size cell records start with the record header, row, column and XF.
std::uint8_t* cellRecord(Biff8Buffer& out, std::uint16_t id, std::uint16_t bodySize,
                         std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
  // bodySize counts the 6 bytes of row, column and XF. The caller fills the rest through the
  // returned pointer: 4 bytes of string index for LABELSST (body 10), 8 bytes for NUMBER (body 14)
  // and 2 bytes for BOOLERR (body 8).
  std::uint8_t* p = out.extend(4u + bodySize);
  putU16(p, id);
  putU16(p + 2, bodySize);
  putU16(p + 4, row);
  putU16(p + 6, col);
  putU16(p + 8, xf);
  return p + 10;
}

// The 0-based columns of a row's written cells: firstCol is that of the first cell, and endCol is
// one past the last. Both stay 0 when hasCells is false.
struct RowExtent {
  bool hasCells = false;
  std::uint16_t firstCol = 0, endCol = 0;
};

class CellWriter {
 public:
  // Copies each column's style into a table indexed by 0-based column, so that blank cells can be
  // compared without a search. Columns outside 1..kXlsMaxCols are ignored.
  CellWriter(const SheetModel& sheet, const XfTable& xfs, const std::uint32_t* textIndexes)
      : sheet_(sheet), xfs_(xfs), nextText_(textIndexes) {
    columnStyles_.fill(0);
    for (const auto& [col, info] : sheet.columns()) {
      if (col >= 1 && col <= kXlsMaxCols) columnStyles_[col - 1] = info.style;
    }
  }

  // Appends the cell records of one row; rowStyle is the row's default format (0: none).
  RowExtent writeRow(Biff8Buffer& out, int row, StyleId rowStyle) {
    RowExtent extent;
    const auto rw = static_cast<std::uint16_t>(row - 1);
    // The pointer into the text indexes moves on by one at each text cell. Rows must therefore be
    // written in ascending order, with cells in the order forEachCellInRow gives, and this must be
    // the order addSheetTexts used.
    sheet_.forEachCellInRow(row, [&](int col, const Cell& cell) {
      const auto c = static_cast<std::uint16_t>(col - 1);
      const std::uint16_t xf = xfs_.xfOf(cell.style);
      switch (cell.value.type()) {
        case CellValue::Type::Empty: {
          // A blank cell is written only where its format differs from what the row or the
          // column would give it.
          const StyleId inherited = rowStyle != 0 ? rowStyle : columnStyles_[c];
          // Returning here also leaves the skipped blank out of the row's extent.
          if (cell.style == inherited) return;
          cellRecord(out, record_type::kBlank, 6, rw, c, xf);
          break;
        }
        case CellValue::Type::Number:
          writeNumber(out, rw, c, xf, cell.value.asNumber());
          break;
        case CellValue::Type::Text:
          putU32(cellRecord(out, record_type::kLabelSst, 10, rw, c, xf), *nextText_++);
          break;
        case CellValue::Type::Boolean: {
          std::uint8_t* p = cellRecord(out, record_type::kBoolErr, 8, rw, c, xf);
          p[0] = cell.value.asBoolean() ? 1 : 0;
          p[1] = 0;
          break;
        }
        case CellValue::Type::Error: {
          std::uint8_t* p = cellRecord(out, record_type::kBoolErr, 8, rw, c, xf);
          p[0] = static_cast<std::uint8_t>(cell.value.asError());
          p[1] = 1;
          break;
        }
      }
      // firstCol is taken from the first cell written and endCol from the last, which gives the
      // row's span when cells come in column order.
      if (!extent.hasCells) extent.firstCol = c;
      extent.hasCells = true;
      extent.endCol = static_cast<std::uint16_t>(c + 1);
    });
    return extent;
  }

 private:
  static void writeNumber(Biff8Buffer& out, std::uint16_t rw, std::uint16_t c, std::uint16_t xf,
                          double value) {
    if (!std::isfinite(value)) {
      // BIFF8 has no infinite or NaN numbers; the application shows such a result as #NUM!.
      std::uint8_t* p = cellRecord(out, record_type::kBoolErr, 8, rw, c, xf);
      p[0] = static_cast<std::uint8_t>(ErrorCode::Num);
      p[1] = 1;
      return;
    }
    std::uint32_t rk;
    // RK takes 4 bytes against NUMBER's 8, and it is used whenever encodeRk finds an exact form.
    if (encodeRk(value, rk)) {
      putU32(cellRecord(out, record_type::kRk, 10, rw, c, xf), rk);
    } else {
      putF64(cellRecord(out, record_type::kNumber, 14, rw, c, xf), value);
    }
  }

  const SheetModel& sheet_;
  const XfTable& xfs_;
  const std::uint32_t* nextText_;
  std::array<StyleId, kXlsMaxCols> columnStyles_;
};

void rowRecord(Biff8Buffer& out, int row, const RowExtent& extent, const RowInfo* info,
               const SheetModel& sheet, const XfTable& xfs) {
  std::uint8_t body[16] = {};
  putU16(body, static_cast<std::uint16_t>(row - 1));
  putU16(body + 2, extent.firstCol);
  putU16(body + 4, extent.endCol);
  std::uint32_t flags = 0x0100;
  // The height starts from the sheet default. It is replaced by the height the row's fonts need,
  // when fontRowHeight gives one, and then by a positive height set on the row.
  std::uint16_t height = twips(sheet.defaultRowHeight(), 8190);
  if (const auto fontHeight = fontRowHeight(xfs.styles(), sheet, row)) {
    height = twips(*fontHeight, 8190);
  }
  if (info) {
    if (info->height && *info->height > 0) {
      height = twips(*info->height, 8190);
      flags |= 0x0040;  // height set by hand
    }
    // A height of zero or less hides the row and keeps the computed height. For example, height 0
    // gives the hidden bit along with the default or font height.
    if (info->hidden || (info->height && *info->height <= 0)) flags |= 0x0020;
    // A row format sets its flag and puts the XF index in the upper half of the flags.
    if (info->style != 0) flags |= 0x0080 | static_cast<std::uint32_t>(xfs.xfOf(info->style)) << 16;
  }
  putU16(body + 6, height);
  putU32(body + 12, flags);
  out.record(record_type::kRow, body, sizeof body);
}

// A row without cells still gets a ROW record when it has a height, a format or a hidden state.
bool rowNeedsRecord(const RowInfo& info) {
  return info.height.has_value() || info.style != 0 || info.hidden;
}

// The rows in blocks of 32: the ROW records of a block, then its cells. Returns the used
// area for DIMENSIONS as {first row, end row, first col, end col} (0-based, ends exclusive).
std::array<std::uint32_t, 4> rowBlocks(Biff8Buffer& out, const SheetModel& sheet,
                                       const XfTable& xfs, const std::uint32_t* textIndexes) {
  CellWriter cells(sheet, xfs, textIndexes);
  const auto& infos = sheet.rowInfos();
  // The last row is the later of the last cell and the last row with settings, capped at the rows
  // BIFF8 holds; rows past the cap are not written.
  int lastRow = sheet.lastRow();
  if (!infos.empty()) lastRow = std::max(lastRow, infos.rbegin()->first);
  lastRow = std::min(lastRow, kXlsMaxRows);

  std::array<std::uint32_t, 4> used{0, 0, 0, 0};
  bool any = false;
  Biff8Buffer blockCells;
  std::array<RowExtent, kRowsPerBlock> extents;
  std::array<const RowInfo*, kRowsPerBlock> blockInfos;
  // infos is walked once alongside the rows, which ascend, so each row's settings are found
  // without a search.
  auto info = infos.begin();
  for (int blockStart = 1; blockStart <= lastRow; blockStart += kRowsPerBlock) {
    const int blockEnd = std::min(blockStart + kRowsPerBlock - 1, lastRow);
    blockCells.clear();
    bool blockUsed = false;
    for (int row = blockStart; row <= blockEnd; ++row) {
      while (info != infos.end() && info->first < row) ++info;
      const RowInfo* rowInfo = info != infos.end() && info->first == row ? &info->second : nullptr;
      // Cells go to blockCells first, because the ROW records need each row's extent and must
      // still come before the cells in the stream.
      const RowExtent extent = cells.writeRow(blockCells, row, rowInfo ? rowInfo->style : 0);
      extents[row - blockStart] = extent;
      blockInfos[row - blockStart] = rowInfo;
      blockUsed = blockUsed || extent.hasCells || (rowInfo && rowNeedsRecord(*rowInfo));
      if (extent.hasCells) {
        const auto rw = static_cast<std::uint32_t>(row - 1);
        // Rows ascend, so the first row with cells starts the area and each later one moves its
        // end. Columns take the minimum and maximum over all rows. With no cells at all, the area
        // stays all zero.
        if (!any) {
          used = {rw, rw + 1, extent.firstCol, extent.endCol};
          any = true;
        } else {
          used[1] = rw + 1;
          used[2] = std::min<std::uint32_t>(used[2], extent.firstCol);
          used[3] = std::max<std::uint32_t>(used[3], extent.endCol);
        }
      }
    }
    // A block with no cells and no rows needing a record writes nothing at all.
    if (!blockUsed) continue;
    for (int row = blockStart; row <= blockEnd; ++row) {
      const RowExtent& extent = extents[row - blockStart];
      const RowInfo* rowInfo = blockInfos[row - blockStart];
      if (extent.hasCells || (rowInfo && rowNeedsRecord(*rowInfo))) {
        rowRecord(out, row, extent, rowInfo, sheet, xfs);
      }
    }
    // After all of the block's ROW records come its cells, in row order.
    out.append(blockCells.data(), blockCells.size());
  }
  return used;
}

void window2(Biff8Buffer& out, const SheetModel& sheet, bool active) {
  // Row and column headings, zeros, default gridline colour, outline symbols.
  std::uint16_t flags = 0x0004 | 0x0010 | 0x0020 | 0x0080;
  if (sheet.displayGridlines()) flags |= 0x0002;
  if (active) flags |= 0x0200 | 0x0400;  // selected and shown
  std::uint8_t body[18] = {};
  putU16(body, flags);
  putU16(body + 6, 64);  // gridline colour: automatic
  out.record(record_type::kWindow2, body, sizeof body);
}

void mergedCells(Biff8Buffer& out, const SheetModel& sheet) {
  const auto& merges = sheet.merges();
  // Ranges go out in records of at most kMergesPerRecord. For example, 2500 ranges give records of
  // 1026, 1026 and 448. With no merges, no record is written.
  for (std::size_t first = 0; first < merges.size(); first += kMergesPerRecord) {
    const std::size_t count = std::min(kMergesPerRecord, merges.size() - first);
    const std::size_t start = out.beginRecord(record_type::kMergedCells);
    out.u16(static_cast<std::uint16_t>(count));
    for (std::size_t i = first; i < first + count; ++i) {
      const CellRange& range = merges[i];
      // Each range is written as first row, last row, first column and last column, all 0-based.
      out.u16(static_cast<std::uint16_t>(range.first.row - 1));
      out.u16(static_cast<std::uint16_t>(range.last.row - 1));
      out.u16(static_cast<std::uint16_t>(range.first.col - 1));
      out.u16(static_cast<std::uint16_t>(range.last.col - 1));
    }
    out.endRecord(start);
  }
}

}  // namespace

bool encodeRk(double value, std::uint32_t& rk) {
  constexpr double kLimit = 536870912.0;  // 2^29: the 30-bit integer range
  auto asInteger = [&](double v, std::uint32_t flags) {
    // The range check comes before the cast so that the int32 conversion is defined. It also
    // rejects NaN, for which both comparisons are false.
    if (!(v >= -kLimit && v < kLimit)) return false;
    const auto n = static_cast<std::int32_t>(v);
    // Only whole numbers pass. For example, 3 gives rk = 3 << 2 | 2 = 14.
    if (static_cast<double>(n) != v) return false;
    rk = (static_cast<std::uint32_t>(n) << 2) | flags;
    return true;
  };
  auto asTruncatedDouble = [&](double v, std::uint32_t flags) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The 34 low bits must be zero, because RK keeps the top 30 bits of the double and the two
    // bits below them carry the flags. For example, 1.5 (0x3FF8000000000000) gives rk 0x3FF80000.
    if ((bits & 0x3FFFFFFFFULL) != 0) return false;
    rk = static_cast<std::uint32_t>(bits >> 32) | flags;
    return true;
  };
  if (asInteger(value, 0x2)) return true;
  if (asTruncatedDouble(value, 0x0)) return true;
  // The x100 forms hold only when dividing by 100 gives back exactly the value.
  const double hundred = value * 100;
  // For 1.25, value*100 is 125, so rk = 125 << 2 | 3 = 503. The arithmetic shift back and the
  // division give 1.25 again, so this form is kept.
  if (asInteger(hundred, 0x3) &&
      static_cast<double>(static_cast<std::int32_t>(rk) >> 2) / 100 == value) {
    return true;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &hundred, sizeof bits);
  // The same truncated-double test is applied to value*100, marked with the x100 flag 0x1.
  if ((bits & 0x3FFFFFFFFULL) == 0 && hundred / 100 == value) {
    rk = static_cast<std::uint32_t>(bits >> 32) | 0x1;
    return true;
  }
  // When neither form is exact, the caller writes a full NUMBER record instead.
  return false;
}

std::vector<std::uint32_t> addSheetTexts(const SheetModel& sheet, std::size_t textCells,
                                         SharedStringTable& strings) {
  std::vector<std::uint32_t> indexes;
  indexes.reserve(textCells);
  SharedStringAdder adder(strings, indexes);
  sheet.forEachCell([&](int row, int col, const Cell& cell) {
    if (!cell.value.isText()) return;
    const std::string_view text = cell.value.asText();
    // UTF-16 never has more units than UTF-8 has bytes, so a text is converted to count its units
    // only when its byte length exceeds the limit.
    if (text.size() > kMaxCellTextUnits && utf8ToUtf16(text).size() > kMaxCellTextUnits) {
      refuse(sheet,
             "单元格 " + columnLetters(col) + std::to_string(row) + " 的文本超过 32767 个字符");
    }
    // The adder may look the text up later, so the cell must stay in place until finish. Indexes
    // come out in the order the cells are visited.
    adder.add(cell.value);
  });
  adder.finish();
  return indexes;
}

void writeSheetSubstream(Biff8Buffer& out, const SheetModel& sheet, bool active, const XfTable& xfs,
                         const std::vector<std::uint32_t>& textIndexes) {
  bofRecord(out, bof::kWorksheet);
  pageSetup(out, sheet);
  columns(out, sheet, xfs);
  // DIMENSIONS precedes the rows, but its area is only known after them. A zeroed record is
  // written now, and its first 12 body bytes are patched later, past the 4-byte header; the last 2
  // bytes stay zero.
  const std::size_t dimensions = out.size();
  const std::uint8_t placeholder[14] = {};
  out.record(record_type::kDimensions, placeholder, sizeof placeholder);
  // textIndexes must hold one index for each text cell written, in row-major order.
  const auto used = rowBlocks(out, sheet, xfs, textIndexes.data());
  std::uint8_t area[12];
  putU32(area, used[0]);
  putU32(area + 4, used[1]);
  putU16(area + 8, static_cast<std::uint16_t>(used[2]));
  putU16(area + 10, static_cast<std::uint16_t>(used[3]));
  out.patch(dimensions + 4, area, sizeof area);
  window2(out, sheet, active);
  mergedCells(out, sheet);
  out.record(record_type::kEof, nullptr, 0);
}

}  // namespace spreadsheet::xls
