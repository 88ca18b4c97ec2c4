#pragma once
// The identifiers of the BIFF records the workbook reader and writer know: one definition for
// both.

#include <cstdint>

namespace spreadsheet::xls::record_type {

// The frame of a substream, and records split over several.
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kFilePass = 0x002F;  // an encrypted workbook
inline constexpr std::uint16_t kBofBiff2 = 0x0009;  // not read: BIFF2 to BIFF4
inline constexpr std::uint16_t kBofBiff3 = 0x0209;  // not read: BIFF2 to BIFF4
inline constexpr std::uint16_t kBofBiff4 = 0x0409;  // not read: BIFF2 to BIFF4

// Workbook globals.
inline constexpr std::uint16_t kInterfaceHdr = 0x00E1;
inline constexpr std::uint16_t kMms = 0x00C1;
inline constexpr std::uint16_t kInterfaceEnd = 0x00E2;
inline constexpr std::uint16_t kCodepage = 0x0042;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kBackup = 0x0040;
inline constexpr std::uint16_t kHideObj = 0x008D;
inline constexpr std::uint16_t kDateMode = 0x0022;
inline constexpr std::uint16_t kPrecision = 0x000E;
inline constexpr std::uint16_t kBookBool = 0x00DA;
inline constexpr std::uint16_t kUsesElfs = 0x0160;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kSupBook = 0x01AE;
inline constexpr std::uint16_t kExternSheet = 0x0017;
inline constexpr std::uint16_t kName = 0x0018;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kExtSst = 0x00FF;

// Styles.
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kFormat = 0x041E;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kStyle = 0x0293;
inline constexpr std::uint16_t kPalette = 0x0092;

// Sheet settings and page set-up.
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kDefColWidth = 0x0055;
inline constexpr std::uint16_t kStandardWidth = 0x0099;
inline constexpr std::uint16_t kColInfo = 0x007D;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kDefaultRowHeight = 0x0225;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kGuts = 0x0080;
inline constexpr std::uint16_t kGridSet = 0x0082;
inline constexpr std::uint16_t kPrintHeaders = 0x002A;
inline constexpr std::uint16_t kPrintGridlines = 0x002B;
inline constexpr std::uint16_t kHeader = 0x0014;
inline constexpr std::uint16_t kFooter = 0x0015;
inline constexpr std::uint16_t kHCenter = 0x0083;
inline constexpr std::uint16_t kVCenter = 0x0084;
inline constexpr std::uint16_t kLeftMargin = 0x0026;
inline constexpr std::uint16_t kRightMargin = 0x0027;
inline constexpr std::uint16_t kTopMargin = 0x0028;
inline constexpr std::uint16_t kBottomMargin = 0x0029;
inline constexpr std::uint16_t kSetup = 0x00A1;
inline constexpr std::uint16_t kHorizontalPageBreaks = 0x001B;
inline constexpr std::uint16_t kWindow2 = 0x023E;
inline constexpr std::uint16_t kMergedCells = 0x00E5;

// Cells.
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kBlank = 0x0201;
inline constexpr std::uint16_t kMulBlank = 0x00BE;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kString = 0x0207;  // the text result of the FORMULA before it
// The ids of FORMULA and STRING in the BIFF versions before; some writers still use them in
// later files, with the later layout, and readers take them as FORMULA and STRING.
inline constexpr std::uint16_t kFormulaBiff3 = 0x0206;
inline constexpr std::uint16_t kFormulaBiff4 = 0x0406;
inline constexpr std::uint16_t kStringBiff2 = 0x0007;
}  // namespace spreadsheet::xls::record_type

// The BOF record's first two fields: the file's BIFF version and the kind of substream it
// begins.
namespace spreadsheet::xls::bof {

inline constexpr std::uint16_t kBiff8 = 0x0600;
inline constexpr std::uint16_t kBiff5 = 0x0500;
inline constexpr std::uint16_t kWorkbookGlobals = 0x0005;
inline constexpr std::uint16_t kWorksheet = 0x0010;

}  // namespace spreadsheet::xls::bof
