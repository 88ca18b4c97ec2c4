#include "platform/spreadsheet/formats/xls/biff8_writer_globals.h"

#include <algorithm>

#include "platform/spreadsheet/formats/xls/biff_records.h"

namespace spreadsheet::xls {
namespace {

constexpr std::uint16_t kCodepageUtf16 = 1200;
constexpr std::uint8_t kBuiltInPrintArea = 0x06;
constexpr std::uint8_t kBuiltInPrintTitles = 0x07;
constexpr std::uint8_t kPtgArea3d = 0x3B;

void window1(Biff8Buffer& out, const WorkbookModel& book) {
  std::uint8_t body[18] = {};
  putU16(body, 0x0168);
  putU16(body + 2, 0x001E);
  putU16(body + 4, 0x3A5C);
  putU16(body + 6, 0x23BE);
  putU16(body + 8, 0x0038);  // scroll bars and sheet tabs shown
  putU16(body + 10, static_cast<std::uint16_t>(book.activeSheet()));
  putU16(body + 12, 0);  // first tab shown
  putU16(body + 14, 1);  // one sheet selected
  putU16(body + 16, 600);
  out.record(record_type::kWindow1, body, sizeof body);
}

// A built-in name on one sheet whose formula is one absolute 3-D area.
void builtInName(Biff8Buffer& out, std::uint8_t name, int sheet, const CellRange& area) {
  const std::size_t start = out.beginRecord(record_type::kName);
  out.u16(0x0020);  // built-in
  out.u8(0);        // no shortcut key
  out.u8(1);        // the name is one character: the built-in's number
  out.u16(11);      // formula size
  out.u16(0);
  out.u16(static_cast<std::uint16_t>(sheet + 1));  // local to that sheet
  out.u32(0);                                      // no menu, description, help or status texts
  out.u8(0);                                       // name characters compressed
  out.u8(name);
  out.u8(kPtgArea3d);
  out.u16(static_cast<std::uint16_t>(sheet));  // EXTERNSHEET entry of that sheet
  out.u16(static_cast<std::uint16_t>(area.first.row - 1));
  out.u16(static_cast<std::uint16_t>(area.last.row - 1));
  out.u16(static_cast<std::uint16_t>(area.first.col - 1));
  out.u16(static_cast<std::uint16_t>(area.last.col - 1));
  out.endRecord(start);
}

// SUPBOOK for the book's own sheets, one EXTERNSHEET entry per sheet, and the names:
// Print_Area before Print_Titles, as the application orders names.
void names(Biff8Buffer& out, const WorkbookModel& book) {
  const int count = book.sheetCount();
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const PageSetup& setup = book.sheet(i).pageSetup();
    any = any || setup.printArea || setup.printTitleRows;
  }
  if (!any) return;

  std::uint8_t supbook[4];
  putU16(supbook, static_cast<std::uint16_t>(count));
  putU16(supbook + 2, 0x0401);  // this workbook
  out.record(record_type::kSupBook, supbook, sizeof supbook);
  const std::size_t start = out.beginRecord(record_type::kExternSheet);
  out.u16(static_cast<std::uint16_t>(count));
  for (int i = 0; i < count; ++i) {
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(i));
    out.u16(static_cast<std::uint16_t>(i));
  }
  out.endRecord(start);

  for (int i = 0; i < count; ++i) {
    if (const auto& area = book.sheet(i).pageSetup().printArea) {
      builtInName(out, kBuiltInPrintArea, i, *area);
    }
  }
  for (int i = 0; i < count; ++i) {
    if (const auto& rows = book.sheet(i).pageSetup().printTitleRows) {
      builtInName(out, kBuiltInPrintTitles, i,
                  CellRange{{rows->first, 1}, {rows->last, kXlsMaxCols}});
    }
  }
}

}  // namespace

std::vector<std::size_t> writeGlobals(Biff8Buffer& out, const WorkbookModel& book,
                                      const XfTable& xfs) {
  bofRecord(out, bof::kWorkbookGlobals);
  u16Record(out, record_type::kInterfaceHdr, kCodepageUtf16);
  u16Record(out, record_type::kMms, 0);
  out.record(record_type::kInterfaceEnd, nullptr, 0);
  u16Record(out, record_type::kCodepage, kCodepageUtf16);
  window1(out, book);
  u16Record(out, record_type::kBackup, 0);
  u16Record(out, record_type::kHideObj, 0);
  u16Record(out, record_type::kDateMode, 0);  // dates count from 1900
  u16Record(out, record_type::kPrecision, 1);
  u16Record(out, record_type::kBookBool, 0);
  xfs.write(out);
  u16Record(out, record_type::kUsesElfs, 0);

  std::vector<std::size_t> positions;
  for (int i = 0; i < book.sheetCount(); ++i) {
    const std::size_t start = out.beginRecord(record_type::kBoundSheet);
    positions.push_back(out.size());
    out.u32(0);
    out.u8(0);  // visible
    out.u8(0);  // worksheet
    appendShortString(out, utf8ToUtf16(book.sheet(i).name()));
    out.endRecord(start);
  }
  names(out, book);
  return positions;
}

void endGlobals(Biff8Buffer& out) {
  out.record(record_type::kEof, nullptr, 0);
}

}  // namespace spreadsheet::xls
