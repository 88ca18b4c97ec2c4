/*
 * Turns an .xls workbook stream into a WorkbookModel by reading the same stream twice.
 * readBiffWorkbook checks the leading BOF for a BIFF5 or BIFF8 globals substream. readSubstreams
 * then creates one WorkbookContext and one BiffStyles, which GlobalsReader fills from the globals:
 * sheet entries, fonts, formats, XFs, palette, shared strings, print names and the active tab.
 * readSheets interns those styles into the model before it reads each worksheet at its BOUNDSHEET
 * offset. Print names are applied last, through the map from BOUNDSHEET position to model sheet.
 */
#include "platform/spreadsheet/formats/xls/biff_reader.h"

#include <set>

#include "platform/spreadsheet/formats/xls/biff_reader_names.h"
#include "platform/spreadsheet/formats/xls/biff_reader_sheet.h"
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/formats/xls/biff_reader_styles.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls::reading {
namespace {

// The BOUNDSHEET type byte of an ordinary worksheet; readSheets skips entries of every other type.
constexpr std::uint8_t kWorksheetType = 0;
// Memory a workbook may take beyond a multiple of its stream's size.
constexpr std::uint64_t kBaseBudget = 64ull << 20;
// A 1 MiB stream may charge 64 MiB on top of the 64 MiB base, 128 MiB in all.
constexpr std::uint64_t kBudgetPerStreamByte = 64;

// One BOUNDSHEET record: the stream offset of the sheet's BOF, its type byte and its name.
struct SheetEntry {
  std::uint32_t offset;
  std::uint8_t type;
  std::string name;
};

class GlobalsReader {
 public:
  GlobalsReader(StreamWindow& stream, WorkbookContext& context, BiffStyles& styles)
      : stream_(stream), ctx_(context), styles_(styles) {}

  // Reads the globals substream in file order: the worksheets in workbook order, their
  // styles, the string table and the rest.
  void read();

  // In BOUNDSHEET order, sheets of every type included; positions in this list are the tab numbers
  // used by activeTab and PrintName::sheetTab.
  std::vector<SheetEntry> sheets;
  // Stays 0 when the globals have no WINDOW1 record.
  int activeTab = 0;
  std::vector<PrintName> printNames;

 private:
  // Takes what the workbook needs of one record; false at the globals' end.
  bool take(RecordReader& records, const Record& record);
  // Both forms take a one-byte length. BIFF8 text is read as a Unicode string, and BIFF5 text as
  // bytes decoded with the codepage decoder.
  std::string shortString(SegmentReader& reader) {
    return ctx_.biff8 ? reader.unicodeString(1) : reader.byteString(1, ctx_.decoder);
  }
  void readFont(const Record& record);

  StreamWindow& stream_;
  WorkbookContext& ctx_;
  BiffStyles& styles_;
  // Holds the current record's tail as the single segment each SegmentReader reads; it is
  // reassigned for every record that needs it.
  std::vector<Bytes> segments_;
};

void GlobalsReader::readFont(const Record& record) {
  // Fifteen bytes cover the fixed fields up to offset 14, where the name's length byte starts.
  requireLength(record, 15);
  const std::uint8_t* d = record.data.data();
  BiffFont font;
  // Height is stored in twentieths of a point, so 240 gives 12.0. A weight of 700 or more counts
  // as bold.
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

bool GlobalsReader::take(RecordReader& records, const Record& record) {
  const std::uint8_t* d = record.data.data();
  switch (record.type) {
    case record_type::kFilePass:
      // failRead throws, so an encrypted workbook ends the whole read here and nothing falls
      // through to the next case.
      failRead(ReadFault::Encrypted, "");
    case record_type::kCodepage:
      requireLength(record, 2);
      // Only BIFF5 byte strings are decoded through the codepage, so BIFF8 ignores this record.
      if (!ctx_.biff8) ctx_.decoder.setCodepage(le16(d));
      return true;
    case record_type::kBoundSheet: {
      requireLength(record, 7);
      segments_.assign(1, record.data.subspan(6));
      SegmentReader reader(segments_);
      // The BOF offset is at 0 and the type byte at 5; byte 4 is not read, and the name starts at
      // 6.
      sheets.push_back(SheetEntry{le32(d), d[5], shortString(reader)});
      return true;
    }
    case record_type::kSst:
      // The shared-string table gets the RecordReader and the stream, so it can read on past this
      // record and charge the shared budget. A BIFF5 SST is skipped.
      if (ctx_.biff8) ctx_.sharedStrings.read(stream_, records, record, ctx_.budget);
      return true;
    case record_type::kFont:
      readFont(record);
      return true;
    case record_type::kFormat: {
      requireLength(record, 3);
      segments_.assign(1, record.data.subspan(2));
      SegmentReader reader(segments_);
      // A BIFF8 format code has a 16-bit length, unlike shortString's one-byte length; the
      // format's index is the first word.
      std::string code = ctx_.biff8 ? reader.unicodeString(2) : reader.byteString(1, ctx_.decoder);
      styles_.addFormat(le16(d), std::move(code));
      return true;
    }
    case record_type::kXf:
      styles_.addXf(ctx_.biff8 ? parseXfBiff8(record) : parseXfBiff5(record));
      return true;
    case record_type::kPalette:
      styles_.setPalette(record);
      return true;
    case record_type::kName:
      if (auto name = readPrintName(record, ctx_.biff8)) printNames.push_back(std::move(*name));
      return true;
    case record_type::kWindow1:
      requireLength(record, 12);
      activeTab = le16(d + 10);
      return true;
    case record_type::kEof:
      return false;
    default:
      return true;
  }
}

void GlobalsReader::read() {
  RecordReader records(stream_, 0);
  Record record;
  records.next(record);  // the BOF, checked by the caller
  while (records.next(record)) {
    if (!take(records, record)) return;
  }
  // Running out of records before EOF means the globals are cut short.
  failDamaged("工作簿全局信息缺少结束记录");
}

// Each worksheet, once the globals are read. `sheetOfTab` gets the model's index of each
// BOUNDSHEET entry, -1 for the sheets that are not read.
WorkbookModel readSheets(StreamWindow& stream, WorkbookContext& context,
                         const GlobalsReader& globals, BiffStyles& styles,
                         std::vector<int>& sheetOfTab) {
  WorkbookModel workbook(FileFormat::Xls);
  // Fills the XF-to-style map in the context before readWorksheet is first called.
  context.xfStyles = styles.internAll(workbook.styles());
  std::set<std::uint32_t> offsets;
  int active = 0;
  sheetOfTab.assign(globals.sheets.size(), -1);
  for (std::size_t i = 0; i < globals.sheets.size(); ++i) {
    const SheetEntry& entry = globals.sheets[i];
    if (entry.type != kWorksheetType) continue;  // charts, macro sheets, modules
    // Set before addSheet, so it holds the index the sheet is about to receive.
    sheetOfTab[i] = workbook.sheetCount();
    // A second worksheet at an offset already seen is treated as damage instead of being read
    // twice.
    if (!offsets.insert(entry.offset).second) failDamaged("两个工作表指向同一位置");
    // activeTab counts every BOUNDSHEET, so it is converted to the model's index. If the active
    // tab is not a worksheet, the first sheet stays active.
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
    // readPrintName only yields tabs from 0 up, so the only check needed is the upper bound; names
    // past the BOUNDSHEET list are dropped.
    if (name.sheetTab >= static_cast<int>(sheetOfTab.size())) continue;
    const int sheet = sheetOfTab[static_cast<std::size_t>(name.sheetTab)];
    // -1 marks a chart or other non-worksheet tab, which has no page set-up to receive the name.
    if (sheet >= 0) applyPrintName(name, workbook.sheet(sheet).pageSetup());
  }
}

// The globals, then each worksheet, in file order.
WorkbookModel readSubstreams(StreamWindow& stream, std::uint16_t version) {
  WorkbookContext context;
  context.biff8 = version == bof::kBiff8;
  context.budget = MemoryBudget(kBaseBudget + kBudgetPerStreamByte * stream.size());
  context.mergeArea = MergeAreaBudget(stream.size());
  BiffStyles styles(context.biff8);
  GlobalsReader globals(stream, context, styles);
  globals.read();
  std::vector<int> sheetOfTab;
  WorkbookModel workbook = readSheets(stream, context, globals, styles, sheetOfTab);
  applyPrintNames(globals.printNames, sheetOfTab, workbook);
  return workbook;
}

}  // namespace

WorkbookModel readBiffWorkbook(StreamWindow& stream) {
  RecordReader first(stream, 0);
  Record bof;
  if (!first.next(bof)) failDamaged("工作簿流为空");
  if (bof.type == record_type::kBofBiff2 || bof.type == record_type::kBofBiff3 ||
      bof.type == record_type::kBofBiff4) {
    failRead(ReadFault::Unsupported, "Excel 2.x-4.0 格式");
  }
  if (bof.type != record_type::kBof || bof.data.size() < 4)
    failDamaged("工作簿流不以 BOF 记录开头");
  // BOF data starts with the version word, followed by the substream type at offset 2.
  const std::uint16_t version = le16(bof.data.data());
  if (version != bof::kBiff8 && version != bof::kBiff5)
    failRead(ReadFault::Unsupported, "未知的 BIFF 版本");
  if (le16(bof.data.data() + 2) != bof::kWorkbookGlobals) failDamaged("工作簿流缺少全局信息");

  return readSubstreams(stream, version);
}

}  // namespace spreadsheet::xls::reading
