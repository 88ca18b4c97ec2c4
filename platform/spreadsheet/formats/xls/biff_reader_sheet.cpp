#include "platform/spreadsheet/formats/xls/biff_reader_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/spreadsheet/formats/xls/biff_reader_page_setup.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls::reading {
namespace {

// What one stored cell and one row slot of the model cost, for the memory budget.
constexpr std::uint64_t kCellCost = sizeof(Cell) + 8;
constexpr std::uint64_t kRowSlotCost = 48;
constexpr std::uint64_t kColumnEntryCost = 96;  // a node of the column map

double rkValue(std::uint32_t rk) {
  double value;
  if (rk & 0x02) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) ? value / 100 : value;
}

CellValue numberValue(double v) {
  // The application holds no infinities or NaNs; such bits only come from damage.
  return std::isfinite(v) ? CellValue::number(v) : CellValue::error(ErrorCode::Num);
}

CellValue errorValue(std::uint8_t code) {
  switch (code) {
    case 0x00:
    case 0x07:
    case 0x0F:
    case 0x17:
    case 0x1D:
    case 0x24:
    case 0x2A:
      return CellValue::error(static_cast<ErrorCode>(code));
    default:
      failDamaged("错误值代码无效");
  }
}

class SheetReader {
 public:
  SheetReader(WorkbookContext& context, SheetModel& sheet)
      : ctx_(context), sheet_(sheet), pageSetup_(context.biff8, context.decoder) {}

  void read(StreamWindow& stream, std::uint64_t offset);

 private:
  // Stores a cell; a text of its own is charged by the caller (shared ones were charged
  // with the string table).
  // Inlined: it runs once per cell.
  [[gnu::always_inline]] inline void put(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                                         CellValue&& value);
  void chargeRows(int rows) {
    if (rows > rowsAllocated_) chargeMoreRows(rows);
  }
  void chargeMoreRows(int rows);
  StyleId style(std::uint16_t xf) const {
    return xf < ctx_.xfStyles.size() ? ctx_.xfStyles[xf] : 0;
  }
  std::string cellText(RecordReader& records, const Record& record, std::size_t at);
  // One function a record; the cell records run once per cell and are inlined.
  [[gnu::always_inline]] inline void readLabelSst(const Record& record);
  [[gnu::always_inline]] inline void readNumber(const Record& record);
  [[gnu::always_inline]] inline void readRk(const Record& record);
  void readMulRk(const Record& record);
  [[gnu::always_inline]] inline void readBlank(const Record& record);
  void readMulBlank(const Record& record);
  [[gnu::always_inline]] inline void readBoolErr(const Record& record);
  void readLabel(RecordReader& records, const Record& record);
  void readFormula(const Record& record);
  void readFormulaString(RecordReader& records, const Record& record);
  void readRow(const Record& record);
  void readDimensions(const Record& record);
  void readColInfo(const Record& record);
  void readDefColWidth(const Record& record);
  void readStandardWidth(const Record& record);
  void readDefaultRowHeight(const Record& record);
  void readMerges(const Record& record);
  void readWindow2(const Record& record);
  void finish();

  WorkbookContext& ctx_;
  SheetModel& sheet_;
  int rowsAllocated_ = 0;
  std::optional<std::pair<std::uint16_t, std::uint16_t>> pendingFormulaString_;
  // A ROW record's format as read: whether its height is the row's own is known only once
  // the sheet's default height is (finish). Small, for a sheet has tens of thousands.
  struct RowFormat {
    std::uint32_t row;
    StyleId style;
    std::uint16_t twips;  // bit 15: left at the default height
    bool hidden;
    bool customHeight;
  };
  std::vector<RowFormat> rows_;
  std::array<std::optional<ColumnInfo>, kXlsMaxCols> columns_{};
  std::optional<double> defaultWidth_;
  std::optional<double> standardWidth_;
  PageSetupRecords pageSetup_;
  std::vector<Bytes> segments_;
};

void SheetReader::put(std::uint16_t row, std::uint16_t col, std::uint16_t xf, CellValue&& value) {
  if (col >= kXlsMaxCols) failDamaged("列号超出 256 列");
  const int r = row + 1;
  chargeRows(r);
  ctx_.budget.charge(kCellCost);
  sheet_.store(r, col + 1, std::move(value), style(xf));
}

void SheetReader::chargeMoreRows(int rows) {
  ctx_.budget.charge(static_cast<std::uint64_t>(rows - rowsAllocated_) * kRowSlotCost);
  rowsAllocated_ = rows;
}

std::string SheetReader::cellText(RecordReader& records, const Record& record, std::size_t at) {
  segments_.assign(1, record.data.subspan(at));
  if (!ctx_.biff8) return SegmentReader(segments_).byteString(2, ctx_.decoder);
  // CONTINUE records are taken only as the text runs into them: looking for one may move the
  // window of the stream, and the record's own bytes with it, once they are read.
  SegmentReader reader(segments_, records, CountPastEnd::TakeWhatIsThere);
  return reader.unicodeString(2);
}

void SheetReader::readLabelSst(const Record& record) {
  requireLength(record, 10);
  const std::uint8_t* d = record.data.data();
  const std::uint32_t index = le32(d + 6);
  put(le16(d), le16(d + 2), le16(d + 4), ctx_.sharedStrings.text(index));
}

void SheetReader::readNumber(const Record& record) {
  requireLength(record, 14);
  const std::uint8_t* d = record.data.data();
  put(le16(d), le16(d + 2), le16(d + 4), numberValue(leF64(d + 6)));
}

void SheetReader::readRk(const Record& record) {
  requireLength(record, 10);
  const std::uint8_t* d = record.data.data();
  put(le16(d), le16(d + 2), le16(d + 4), numberValue(rkValue(le32(d + 6))));
}

void SheetReader::readBlank(const Record& record) {
  requireLength(record, 6);
  const std::uint8_t* d = record.data.data();
  put(le16(d), le16(d + 2), le16(d + 4), CellValue());
}

void SheetReader::readBoolErr(const Record& record) {
  requireLength(record, 8);
  const std::uint8_t* d = record.data.data();
  put(le16(d), le16(d + 2), le16(d + 4), d[7] ? errorValue(d[6]) : CellValue::boolean(d[6] != 0));
}

// LABEL and RSTRING: a text of the cell's own (RSTRING's formatting runs are not kept).
void SheetReader::readLabel(RecordReader& records, const Record& record) {
  requireLength(record, 8);
  const std::uint8_t* d = record.data.data();
  const std::uint16_t row = le16(d), col = le16(d + 2), xf = le16(d + 4);
  const std::string text = cellText(records, record, 6);
  ctx_.budget.charge(text.size());
  put(row, col, xf, CellValue::text(text));
}

void SheetReader::readFormula(const Record& record) {
  pendingFormulaString_.reset();
  requireLength(record, 20);
  const std::uint8_t* d = record.data.data();
  const std::uint16_t row = le16(d), col = le16(d + 2), xf = le16(d + 4);
  if (le16(d + 12) != 0xFFFF) {
    put(row, col, xf, numberValue(leF64(d + 6)));
    return;
  }
  switch (d[6]) {
    case 0:  // the text follows in a STRING record
      put(row, col, xf, CellValue::text(""));
      pendingFormulaString_.emplace(row, col);
      break;
    case 1:
      put(row, col, xf, CellValue::boolean(d[8] != 0));
      break;
    case 2:
      put(row, col, xf, errorValue(d[8]));
      break;
    case 3:
      put(row, col, xf, CellValue::text(""));
      break;
    default:
      failDamaged("公式结果类型无效");
  }
}

// The text result of the FORMULA record just before.
void SheetReader::readFormulaString(RecordReader& records, const Record& record) {
  if (!pendingFormulaString_) return;
  auto [row, col] = *pendingFormulaString_;
  pendingFormulaString_.reset();
  std::string text = cellText(records, record, 0);
  ctx_.budget.charge(text.size());
  sheet_.at(row + 1, col + 1).value = CellValue::text(std::move(text));
}

void SheetReader::readMulRk(const Record& record) {
  requireLength(record, 6);
  const std::uint8_t* d = record.data.data();
  const std::size_t count = (record.data.size() - 6) / 6;
  const std::uint16_t row = le16(d), first = le16(d + 2);
  const std::uint16_t last = le16(d + record.data.size() - 2);
  if ((record.data.size() - 6) % 6 != 0 || last < first || last - first + 1u != count) {
    failDamaged("多数值记录的列范围无效");
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = d + 4 + 6 * i;
    put(row, static_cast<std::uint16_t>(first + i), le16(e), numberValue(rkValue(le32(e + 2))));
  }
}

void SheetReader::readMulBlank(const Record& record) {
  requireLength(record, 6);
  const std::uint8_t* d = record.data.data();
  const std::size_t count = (record.data.size() - 6) / 2;
  const std::uint16_t row = le16(d), first = le16(d + 2);
  const std::uint16_t last = le16(d + record.data.size() - 2);
  if (record.data.size() % 2 != 0 || last < first || last - first + 1u != count) {
    failDamaged("多空白记录的列范围无效");
  }
  for (std::size_t i = 0; i < count; ++i) {
    put(row, static_cast<std::uint16_t>(first + i), le16(d + 4 + 2 * i), CellValue());
  }
}

void SheetReader::readRow(const Record& record) {
  requireLength(record, 16);
  const std::uint8_t* d = record.data.data();
  const std::uint32_t flags = le32(d + 12);
  const RowFormat format{
      static_cast<std::uint32_t>(le16(d) + 1),
      (flags & 0x80) ? style(static_cast<std::uint16_t>((flags >> 16) & 0x0FFF)) : StyleId{0},
      le16(d + 6), (flags & 0x20) != 0, (flags & 0x40) != 0};
  // A row at the default height, shown and without a format of its own has nothing to keep.
  if (!(format.twips & 0x8000) || format.hidden || format.style != 0) rows_.push_back(format);
  // The row's cell span sizes its storage in one step.
  const int row = static_cast<int>(format.row);
  const int firstCol = le16(d + 2), endCol = std::min<int>(le16(d + 4), kXlsMaxCols);
  if (endCol > firstCol) {
    chargeRows(row);
    ctx_.budget.charge(static_cast<std::uint64_t>(endCol - firstCol) * kCellCost);
    sheet_.reserveRow(row, static_cast<std::size_t>(endCol - firstCol));
  }
}

void SheetReader::readDimensions(const Record& record) {
  const std::uint8_t* d = record.data.data();
  // One past the last used row: the sheet's row table is sized once.
  const std::uint32_t endRow = ctx_.biff8 ? (record.data.size() >= 8 ? le32(d + 4) : 0)
                                          : (record.data.size() >= 4 ? le16(d + 2) : 0);
  const int rows = static_cast<int>(std::min<std::uint32_t>(endRow, kXlsMaxRows));
  chargeRows(rows);
  sheet_.reserveRows(rows);
  rows_.reserve(static_cast<std::size_t>(rows));
}

void SheetReader::readColInfo(const Record& record) {
  requireLength(record, 10);
  const std::uint8_t* d = record.data.data();
  const std::uint16_t first = le16(d);
  // Writers often let the last range end at 256 (one past the grid).
  const int last = std::min<int>(le16(d + 2), kXlsMaxCols - 1);
  ColumnInfo info;
  info.width = columnWidthFromStored(le16(d + 4) / 256.0);  // 1/256 of a character
  info.style = style(le16(d + 6));
  info.hidden = le16(d + 8) & 0x0001;
  for (int c = first; c <= last; ++c) columns_[c] = info;
}

void SheetReader::readDefColWidth(const Record& record) {
  requireLength(record, 2);
  defaultWidth_ = defaultColumnWidth(le16(record.data.data()));
}

void SheetReader::readStandardWidth(const Record& record) {
  requireLength(record, 2);
  standardWidth_ = le16(record.data.data()) / 256.0;
}

void SheetReader::readDefaultRowHeight(const Record& record) {
  requireLength(record, 4);
  const std::uint16_t twips = le16(record.data.data() + 2);
  if (twips > 0 && twips < 0x8000) sheet_.setDefaultRowHeight(twips / 20.0);
}

void SheetReader::readMerges(const Record& record) {
  requireLength(record, 2);
  const std::uint8_t* d = record.data.data();
  const std::size_t count = le16(d);
  if (record.data.size() < 2 + 8 * count) failDamaged("合并单元格记录长度不足");
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* m = d + 2 + 8 * i;
    const int firstRow = le16(m) + 1, lastRow = le16(m + 2) + 1;
    const int firstCol = le16(m + 4) + 1, lastCol = le16(m + 6) + 1;
    if (lastRow < firstRow || lastCol < firstCol || lastCol > kXlsMaxCols) {
      failDamaged("合并单元格区域无效");
    }
    if (firstRow == lastRow && firstCol == lastCol) continue;
    ctx_.budget.charge(sizeof(CellRange));
    const CellRange merge{{firstRow, firstCol}, {lastRow, lastCol}};
    if (!ctx_.mergeArea.charge(merge)) failDamaged(MergeAreaBudget::kExceeded);
    sheet_.merges().push_back(merge);
  }
}

void SheetReader::readWindow2(const Record& record) {
  requireLength(record, 2);
  sheet_.setDisplayGridlines(le16(record.data.data()) & 0x0002);
}

void SheetReader::finish() {
  sheet_.pageSetup() = pageSetup_.result();
  if (standardWidth_) {
    sheet_.setDefaultColumnWidth(*standardWidth_);
  } else if (defaultWidth_) {
    sheet_.setDefaultColumnWidth(*defaultWidth_);
  }
  for (int c = 0; c < kXlsMaxCols; ++c) {
    if (!columns_[c]) continue;
    ctx_.budget.charge(kColumnEntryCost);
    sheet_.column(c + 1) = *columns_[c];
  }
  for (const RowFormat& format : rows_) {
    RowInfo info;
    info.style = format.style;
    info.hidden = format.hidden;
    // Bit 15 marks a row left at the default height; only heights set by hand or different
    // from the default are the row's own.
    if (!(format.twips & 0x8000)) {
      const double height = (format.twips & 0x7FFF) / 20.0;
      if (format.customHeight || std::abs(height - sheet_.defaultRowHeight()) >= 0.01) {
        info.height = height;
      }
    }
    if (info != RowInfo{}) sheet_.rowInfo(static_cast<int>(format.row)) = info;
  }
}

void SheetReader::read(StreamWindow& stream, std::uint64_t offset) {
  RecordReader records(stream, offset);
  Record record;
  if (!records.next(record) || record.type != record_type::kBof || record.data.size() < 4) {
    failDamaged("工作表的位置不是工作表的开头");
  }
  if (le16(record.data.data() + 2) != bof::kWorksheet) return;  // not a worksheet
  int nested = 0;  // embedded chart substreams inside the sheet
  while (records.next(record)) {
    if (nested > 0) {
      if (record.type == record_type::kBof) ++nested;
      if (record.type == record_type::kEof) --nested;
      continue;
    }
    // clang-format off
    switch (record.type) {
      case record_type::kLabelSst: readLabelSst(record); break;
      case record_type::kNumber: readNumber(record); break;
      case record_type::kRk: readRk(record); break;
      case record_type::kMulRk: readMulRk(record); break;
      case record_type::kBlank: readBlank(record); break;
      case record_type::kMulBlank: readMulBlank(record); break;
      case record_type::kBoolErr: readBoolErr(record); break;
      case record_type::kLabel: readLabel(records, record); break;
      case record_type::kRString: readLabel(records, record); break;
      case record_type::kFormula:
      case record_type::kFormulaBiff3:
      case record_type::kFormulaBiff4: readFormula(record); break;
      case record_type::kString:
      case record_type::kStringBiff2: readFormulaString(records, record); break;
      case record_type::kRow: readRow(record); break;
      case record_type::kDimensions: readDimensions(record); break;
      case record_type::kColInfo: readColInfo(record); break;
      case record_type::kDefColWidth: readDefColWidth(record); break;
      case record_type::kStandardWidth: readStandardWidth(record); break;
      case record_type::kDefaultRowHeight: readDefaultRowHeight(record); break;
      case record_type::kMergedCells: readMerges(record); break;
      case record_type::kWindow2: readWindow2(record); break;
      case record_type::kBof: ++nested; break;  // an embedded chart
      case record_type::kEof: finish(); return;
      default: pageSetup_.take(record); break;
    }
    // clang-format on
  }
  // Some writers end the last sheet with the stream instead of an EOF record; what was read
  // is complete up to there.
  finish();
}

}  // namespace

void readWorksheet(StreamWindow& stream, std::uint64_t offset, WorkbookContext& context,
                   SheetModel& sheet) {
  SheetReader(context, sheet).read(stream, offset);
}

}  // namespace spreadsheet::xls::reading
