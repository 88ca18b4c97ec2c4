#include "platform/spreadsheet/formats/xls/biff_reader.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "platform/spreadsheet/formats/xls/biff_reader_names.h"
#include "platform/spreadsheet/formats/xls/biff_reader_sheet.h"
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/formats/xls/biff_reader_styles.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls::reading {
namespace {

constexpr std::uint8_t kWorksheetType = 0;
// Memory a workbook may take beyond a multiple of its stream's size.
constexpr std::uint64_t kBaseBudget = 64ull << 20;
constexpr std::uint64_t kBudgetPerStreamByte = 64;

struct SheetEntry {
  std::uint32_t offset;
  std::uint8_t type;
  std::string name;
};

class GlobalsReader {
 public:
  GlobalsReader(StreamWindow& stream, WorkbookContext& context, BiffStyles& styles)
      : stream_(stream), ctx_(context), styles_(styles) {}

  // Reads the globals substream: the worksheets in workbook order, their styles and the
  // rest. With `stopAtHelpersTable`, reading stops at a string table that a helper thread
  // takes (stoppedAtTable()): its megabytes of CONTINUE records are the helper's, and the
  // records after them, usually nothing the sheets need, are left for readAfterTable()
  // once the sheets are read.
  void read(bool stopAtHelpersTable);
  bool stoppedAtTable() const { return stoppedAtTable_; }
  // The rest of the globals from `offset`, where the table's records end. False where a
  // record there is one that read() takes: it would have made a difference to the sheets.
  bool readAfterTable(std::uint64_t offset);

  std::vector<SheetEntry> sheets;
  int activeTab = 0;
  std::vector<PrintName> printNames;

 private:
  // AfterSheets: used only once the sheets are read, so it may come after the string table.
  enum class Taken { Passed, Used, AfterSheets, TableOnHelper, End };
  // What read() does with a record.
  Taken take(RecordReader& records, const Record& record);
  std::string shortString(SegmentReader& reader) {
    return ctx_.biff8 ? reader.unicodeString(1) : reader.byteString(1, ctx_.decoder);
  }
  void readFont(const Record& record);

  StreamWindow& stream_;
  WorkbookContext& ctx_;
  BiffStyles& styles_;
  std::vector<Bytes> segments_;
  bool stoppedAtTable_ = false;
};

void GlobalsReader::readFont(const Record& record) {
  requireLength(record, 15);
  const std::uint8_t* d = record.data.data();
  BiffFont font;
  font.font.size = le16(d) / 20.0;
  font.font.italic = le16(d + 2) & 0x0002;
  font.font.strikeout = le16(d + 2) & 0x0008;
  font.colorIndex = le16(d + 4);
  font.font.bold = le16(d + 6) >= 700;
  font.font.underline = d[10] != 0;
  segments_.assign(1, record.data.subspan(14));
  SegmentReader reader(segments_);
  font.font.name = shortString(reader);
  styles_.addFont(std::move(font));
}

GlobalsReader::Taken GlobalsReader::take(RecordReader& records, const Record& record) {
  const std::uint8_t* d = record.data.data();
  switch (record.type) {
    case record_type::kFilePass:
      failRead(ReadFault::Encrypted, "");
    case record_type::kCodepage:
      requireLength(record, 2);
      if (!ctx_.biff8) ctx_.decoder.setCodepage(le16(d));
      return Taken::Used;
    case record_type::kBoundSheet: {
      requireLength(record, 7);
      segments_.assign(1, record.data.subspan(6));
      SegmentReader reader(segments_);
      sheets.push_back(SheetEntry{le32(d), d[5], shortString(reader)});
      return Taken::Used;
    }
    case record_type::kSst:
      if (!ctx_.biff8) return Taken::Passed;
      return ctx_.sharedStrings.read(stream_, records, record, ctx_.budget) ? Taken::TableOnHelper
                                                                            : Taken::Used;
    case record_type::kFont:
      readFont(record);
      return Taken::Used;
    case record_type::kFormat: {
      requireLength(record, 3);
      segments_.assign(1, record.data.subspan(2));
      SegmentReader reader(segments_);
      std::string code = ctx_.biff8 ? reader.unicodeString(2) : reader.byteString(1, ctx_.decoder);
      styles_.addFormat(le16(d), std::move(code));
      return Taken::Used;
    }
    case record_type::kXf:
      styles_.addXf(ctx_.biff8 ? parseXfBiff8(record) : parseXfBiff5(record));
      return Taken::Used;
    case record_type::kPalette:
      styles_.setPalette(record);
      return Taken::Used;
    case record_type::kName:
      if (auto name = readPrintName(record, ctx_.biff8)) printNames.push_back(std::move(*name));
      return Taken::AfterSheets;
    case record_type::kWindow1:
      requireLength(record, 12);
      activeTab = le16(d + 10);
      return Taken::Used;
    case record_type::kEof:
      return Taken::End;
    default:
      return Taken::Passed;
  }
}

void GlobalsReader::read(bool stopAtHelpersTable) {
  RecordReader records(stream_, 0);
  Record record;
  records.next(record);  // the BOF, checked by the caller
  while (records.next(record)) {
    const Taken taken = take(records, record);
    if (taken == Taken::End) return;
    if (taken == Taken::TableOnHelper && stopAtHelpersTable) {
      stoppedAtTable_ = true;
      return;
    }
  }
  failDamaged("工作簿全局信息缺少结束记录");
}

bool GlobalsReader::readAfterTable(std::uint64_t offset) {
  RecordReader records(stream_, offset);
  Record record;
  while (records.next(record)) {
    const Taken taken = take(records, record);
    if (taken == Taken::End) return true;
    if (taken != Taken::Passed && taken != Taken::AfterSheets) return false;
  }
  failDamaged("工作簿全局信息缺少结束记录");
}

// Each worksheet, once the globals are read. `sheetOfTab` gets the model's index of each
// BOUNDSHEET entry, -1 for the sheets that are not read.
WorkbookModel readSheets(StreamWindow& stream, WorkbookContext& context,
                         const GlobalsReader& globals, BiffStyles& styles,
                         std::vector<int>& sheetOfTab) {
  WorkbookModel workbook(FileFormat::Xls);
  context.xfStyles = styles.internAll(workbook.styles());
  std::set<std::uint32_t> offsets;
  int active = 0;
  sheetOfTab.assign(globals.sheets.size(), -1);
  for (std::size_t i = 0; i < globals.sheets.size(); ++i) {
    const SheetEntry& entry = globals.sheets[i];
    if (entry.type != kWorksheetType) continue;  // charts, macro sheets, modules
    sheetOfTab[i] = workbook.sheetCount();
    if (!offsets.insert(entry.offset).second) failDamaged("两个工作表指向同一位置");
    if (static_cast<int>(i) == globals.activeTab) active = workbook.sheetCount();
    context.budget.charge(sizeof(SheetModel));
    SheetModel& sheet = workbook.addSheet(entry.name);
    readWorksheet(stream, entry.offset, context, sheet);
  }
  if (workbook.sheetCount() == 0) failDamaged("工作簿没有工作表");
  workbook.setActiveSheet(active);
  return workbook;
}

void applyPrintNames(const std::vector<PrintName>& names, const std::vector<int>& sheetOfTab,
                     WorkbookModel& workbook) {
  for (const PrintName& name : names) {
    if (name.sheetTab >= static_cast<int>(sheetOfTab.size())) continue;
    const int sheet = sheetOfTab[static_cast<std::size_t>(name.sheetTab)];
    if (sheet >= 0) applyPrintName(name, workbook.sheet(sheet).pageSetup());
  }
}

// The globals, then each worksheet. With `sheetsBeforeRest`, the globals after a string
// table read on a helper thread are read after the sheets; nullopt where they would have
// made a difference to them. Either way the outcome is that of reading in order: a failure
// that comes first in the file wins.
std::optional<WorkbookModel> readSubstreams(StreamWindow& stream, std::uint16_t version,
                                            std::uint32_t sharedStringsHelperFrom,
                                            bool sheetsBeforeRest) {
  WorkbookContext context(sharedStringsHelperFrom);
  context.biff8 = version == bof::kBiff8;
  context.budget = MemoryBudget(kBaseBudget + kBudgetPerStreamByte * stream.size());
  context.mergeArea = MergeAreaBudget(stream.size());
  BiffStyles styles(context.biff8);
  GlobalsReader globals(stream, context, styles);
  const auto restOfGlobalsAgrees = [&] {
    return !globals.stoppedAtTable() || globals.readAfterTable(context.sharedStrings.tableEnd());
  };
  std::optional<WorkbookModel> workbook;
  std::vector<int> sheetOfTab;
  try {
    globals.read(sheetsBeforeRest);
    workbook = readSheets(stream, context, globals, styles, sheetOfTab);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    context.sharedStrings.finish();  // the table's failure came first
    if (!restOfGlobalsAgrees()) return std::nullopt;
    std::rethrow_exception(failure);
  }
  context.sharedStrings.finish();
  if (!restOfGlobalsAgrees()) return std::nullopt;
  applyPrintNames(globals.printNames, sheetOfTab, *workbook);
  return workbook;
}

}  // namespace

WorkbookModel readBiffWorkbook(StreamWindow& stream, std::uint32_t sharedStringsHelperFrom) {
  RecordReader first(stream, 0);
  Record bof;
  if (!first.next(bof)) failDamaged("工作簿流为空");
  if (bof.type == record_type::kBofBiff2 || bof.type == record_type::kBofBiff3 ||
      bof.type == record_type::kBofBiff4) {
    failRead(ReadFault::Unsupported, "Excel 2.x-4.0 格式");
  }
  if (bof.type != record_type::kBof || bof.data.size() < 4)
    failDamaged("工作簿流不以 BOF 记录开头");
  const std::uint16_t version = le16(bof.data.data());
  if (version != bof::kBiff8 && version != bof::kBiff5)
    failRead(ReadFault::Unsupported, "未知的 BIFF 版本");
  if (le16(bof.data.data() + 2) != bof::kWorkbookGlobals) failDamaged("工作簿流缺少全局信息");

  if (std::optional<WorkbookModel> workbook =
          readSubstreams(stream, version, sharedStringsHelperFrom, true)) {
    return std::move(*workbook);
  }
  // A record after the string table that the sheets depend on: read in order.
  return std::move(*readSubstreams(stream, version, sharedStringsHelperFrom, false));
}

}  // namespace spreadsheet::xls::reading
