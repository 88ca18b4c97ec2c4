#include "platform/spreadsheet/formats/xls/biff_reader_names.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xls::reading {
namespace {

constexpr std::uint16_t kNameBuiltIn = 0x0020;
constexpr std::uint16_t kBuiltInPrintArea = 0x06;
constexpr std::uint16_t kBuiltInPrintTitles = 0x07;
constexpr std::size_t kNameFixedLength = 14;

// Formula tokens of a list of areas, by their base id (the class bits folded away).
constexpr std::uint8_t kPtgUnion = 0x10;
constexpr std::uint8_t kPtgParen = 0x15;
constexpr std::uint8_t kPtgRef = 0x24;
constexpr std::uint8_t kPtgArea = 0x25;
constexpr std::uint8_t kPtgMemArea = 0x26;
constexpr std::uint8_t kPtgMemFunc = 0x29;
constexpr std::uint8_t kPtgRef3d = 0x3A;
constexpr std::uint8_t kPtgArea3d = 0x3B;

std::uint8_t baseToken(std::uint8_t ptg) {
  return ptg < 0x20 ? ptg : static_cast<std::uint8_t>((ptg & 0x1F) | 0x20);
}

// Reads cell addresses as the BIFF version stores them: BIFF8 rows of 16 bits and columns
// of 16 with the relative flags at the top; BIFF5 rows of 14 bits under those flags and
// columns of 8.
class AddressReader {
 public:
  AddressReader(Bytes formula, bool biff8) : f_(formula), biff8_(biff8) {}

  bool has(std::size_t bytes) const { return pos_ + bytes <= f_.size(); }
  void skip(std::size_t bytes) { pos_ += bytes; }
  bool atEnd() const { return pos_ >= f_.size(); }
  std::uint8_t token() { return f_[pos_++]; }

  std::size_t colBytes() const { return biff8_ ? 2 : 1; }
  // Bytes before the rows of a 3-D reference: the EXTERNSHEET index (BIFF8), or the
  // external sheet index, 8 reserved bytes and the first and last sheet (BIFF5).
  std::size_t sheetBytes() const { return biff8_ ? 2 : 14; }

  int row() {
    const std::uint16_t raw = le16(f_.data() + pos_);
    pos_ += 2;
    return (biff8_ ? raw : raw & 0x3FFF) + 1;
  }
  int col() {
    const int raw = biff8_ ? le16(f_.data() + pos_) & 0x3FFF : f_[pos_];
    pos_ += colBytes();
    return std::min(raw, kXlsMaxCols - 1) + 1;
  }

 private:
  Bytes f_;
  bool biff8_;
  std::size_t pos_ = 0;
};

// The areas of a formula that is a list of them; empty for any other formula.
std::vector<CellRange> formulaAreas(Bytes formula, bool biff8) {
  AddressReader in(formula, biff8);
  std::vector<CellRange> areas;
  const std::size_t refBytes = 2 + in.colBytes();  // a row and a column
  while (!in.atEnd()) {
    const std::uint8_t ptg = baseToken(in.token());
    std::size_t sheetBytes = in.sheetBytes();
    switch (ptg) {
      case kPtgUnion:
      case kPtgParen:
        break;
      case kPtgMemFunc:  // the size of the sub-expression that follows
        if (!in.has(2)) return {};
        in.skip(2);
        break;
      case kPtgMemArea:  // reserved bytes and the sub-expression's size
        if (!in.has(6)) return {};
        in.skip(6);
        break;
      case kPtgRef:
        sheetBytes = 0;
        [[fallthrough]];
      case kPtgRef3d: {
        if (!in.has(sheetBytes + refBytes)) return {};
        in.skip(sheetBytes);
        const int row = in.row();
        const int col = in.col();
        areas.push_back({{row, col}, {row, col}});
        break;
      }
      case kPtgArea:
        sheetBytes = 0;
        [[fallthrough]];
      case kPtgArea3d: {
        if (!in.has(sheetBytes + 2 * refBytes)) return {};
        in.skip(sheetBytes);
        const int firstRow = in.row(), lastRow = in.row();
        const int firstCol = in.col(), lastCol = in.col();
        areas.push_back({{std::min(firstRow, lastRow), std::min(firstCol, lastCol)},
                         {std::max(firstRow, lastRow), std::max(firstCol, lastCol)}});
        break;
      }
      default:
        return {};  // an expression, or an area that no longer exists (#REF!)
    }
  }
  return areas;
}

// Which print name the characters of a name are: a built-in name is one character, its
// number; some writers store them as ordinary names spelt as in the newer format.
std::optional<PrintName::Kind> printNameKind(Bytes chars, bool wide, bool builtIn) {
  const std::size_t count = chars.size() / (wide ? 2 : 1);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t ch = wide ? le16(chars.data() + 2 * i) : chars[i];
    if (builtIn) {
      if (ch == kBuiltInPrintArea) return PrintName::Kind::PrintArea;
      if (ch == kBuiltInPrintTitles) return PrintName::Kind::PrintTitles;
      return std::nullopt;
    }
    if (ch >= 0x80) return std::nullopt;
    text += static_cast<char>(std::tolower(ch));
  }
  if (text == "_xlnm.print_area") return PrintName::Kind::PrintArea;
  if (text == "_xlnm.print_titles") return PrintName::Kind::PrintTitles;
  return std::nullopt;
}

}  // namespace

std::optional<PrintName> readPrintName(const Record& record, bool biff8) {
  const Bytes d = record.data;
  if (d.size() < kNameFixedLength) return std::nullopt;
  const std::size_t nameChars = d[3];
  const std::size_t formulaBytes = le16(d.data() + 4);
  const int sheetTab = le16(d.data() + 8);  // from 1; 0 for a workbook-wide name
  if (nameChars == 0 || sheetTab == 0) return std::nullopt;

  std::size_t pos = kNameFixedLength;
  bool wide = false;
  if (biff8) {
    if (pos >= d.size()) return std::nullopt;
    wide = d[pos++] & 0x01;
  }
  const std::size_t charBytes = wide ? 2 : 1;
  if (pos + nameChars * charBytes + formulaBytes > d.size()) return std::nullopt;
  const std::optional<PrintName::Kind> kind =
      printNameKind(d.subspan(pos, nameChars * charBytes), wide, le16(d.data()) & kNameBuiltIn);
  if (!kind) return std::nullopt;
  pos += nameChars * charBytes;

  PrintName name;
  name.kind = *kind;
  name.sheetTab = sheetTab - 1;
  name.areas = formulaAreas(d.subspan(pos, formulaBytes), biff8);
  if (name.areas.empty()) return std::nullopt;
  return name;
}

void applyPrintName(const PrintName& name, PageSetup& setup) {
  if (name.kind == PrintName::Kind::PrintArea) {
    setup.printArea = name.areas.front();  // the first area of a multi-area print range
    return;
  }
  for (const CellRange& area : name.areas) {
    if (area.first.col == 1 && area.last.col == kXlsMaxCols) {
      setup.printTitleRows = RowSpan{area.first.row, area.last.row};
    }
  }
}

}  // namespace spreadsheet::xls::reading
