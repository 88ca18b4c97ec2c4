/*
 * Turns one SheetModel into a worksheet part. The constructor runs every check and planning step
 * up front: grid limits, the range and count of written cells, the column entries, and the header
 * and footer text. A refusal is therefore thrown before any byte reaches the stream, and sizeBound
 * can use the gathered counts. write then emits each element in the order the format requires,
 * reading cells straight from the sheet row by row. It turns styles into format indices through
 * StylesPart and texts into shared-string indices through SharedStrings as they are met.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_sheet_part.h"

#include <charconv>
#include <cmath>
#include <span>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/header_footer_sections.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_namespaces.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_shared_strings.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_styles_part.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_write_refused.h"
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/model/utf8.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xlsx {
namespace {

// Readers compute the height of rows without one from the Normal font (13.5 for 宋体 11)
// when the sheet's default is the format's 15 points; other defaults are stored.
constexpr double kFileDefaultRowHeight = 15.0;
constexpr double kNormalFontRowHeight = 13.5;
constexpr std::size_t kMaxCellTextChars = 32767;
constexpr std::size_t kMaxHeaderFooterChars = 255;
// Print scales the application accepts, in percent.
constexpr int kMinPrintScale = 10;
constexpr int kMaxPrintScale = 400;
// Upper bounds of the markup, for the part's size bound.
constexpr std::uint64_t kMaxCellBytes = 96;
constexpr std::uint64_t kMaxRowBytes = 128;
constexpr std::uint64_t kMaxElementBytes = 128;
constexpr std::uint64_t kPartMarkupBytes = 4096;
constexpr std::uint64_t kMaxStoredBytesPerByte = 7;

// Each check in this file refuses by throwing XlsxWriteRefused with a message naming the cause.
[[noreturn]] void refuse(const std::string& cause) {
  throw XlsxWriteRefused(cause);
}

[[noreturn]] void outsideGrid() {
  refuse("单元格超出工作表范围");
}

// A range fits when both corners lie inside the grid and the first corner is not past the last in
// either direction.
bool inGrid(const CellRange& r) {
  return r.first.row >= 1 && r.first.col >= 1 && r.last.row <= kXlsxMaxRows &&
         r.last.col <= kXlsxMaxCols && r.first.row <= r.last.row && r.first.col <= r.last.col;
}

// Empty cells with the default format are not written; nor are empty texts, which the
// application never keeps (a cell given "" is empty).
bool isWritten(const Cell& cell) {
  const CellValue& v = cell.value;
  // A styled cell is written even with no value, and any non-empty value is written. An unstyled
  // "" is skipped, both here and in the counts made by scanCells.
  return cell.style != 0 || !(v.isEmpty() || (v.isText() && v.asText().empty()));
}

// "&Lleft&Ccenter&Rright" as stored; throws when the application could not hold it.
std::string headerFooterText(const std::string& left, const std::string& center,
                             const std::string& right) {
  const std::string text = joinHeaderFooter(left, center, right);
  // Counts code points, not bytes. For example, 100 CJK characters take 300 UTF-8 bytes but count
  // as 100 and pass.
  if (codePointCount(text) > kMaxHeaderFooterChars) refuse("页眉或页脚超过 255 个字符");
  // Escaping comes after the length check, so the limit applies to the unescaped text.
  return needsXlsxEscape(text) ? escapeXlsxText(text) : text;
}

// The column letters of a cell reference, "A" to "XFD".
struct ColumnName {
  std::array<char, 4> letters{};
  std::size_t size = 0;
  std::string_view view() const { return {letters.data(), size}; }
};

ColumnName columnName(int col) {
  ColumnName name;
  char reversed[4];
  std::size_t n = 0;
  // Bijective base 26. For col 28: (27 % 26) gives 'B', then col becomes 27 / 26 = 1, which gives
  // 'A'; reversed, that is "AB". For col 26: 'Z', then 25 / 26 = 0 ends the loop. Column 16384
  // needs three letters, which fit the array.
  for (; col > 0; col = (col - 1) / 26) reversed[n++] = static_cast<char>('A' + (col - 1) % 26);
  while (n > 0) name.letters[name.size++] = reversed[--n];
  return name;
}

std::string cellName(int row, int col) {
  return std::string(columnName(col).view()) + std::to_string(row);
}

}  // namespace

// Each of the four steps may throw; the later ones rely on nothing from the earlier ones except
// what scanCells records for sizeBound and writeDimension.
SheetPart::SheetPart(const SheetModel& sheet, bool selected) : sheet_(sheet), selected_(selected) {
  checkGrid();
  scanCells();
  planColumns();
  planHeaderFooter();
}

void SheetPart::checkGrid() const {
  // Only row formats are checked here; cell positions are checked in scanCells, and column numbers
  // in planColumns.
  for (const auto& [row, info] : sheet_.rowInfos()) {
    if (row < 1 || row > kXlsxMaxRows) outsideGrid();
  }
  for (const CellRange& m : sheet_.merges()) {
    if (!inGrid(m)) outsideGrid();
  }
  const PageSetup& p = sheet_.pageSetup();
  if (p.printArea && !inGrid(*p.printArea)) outsideGrid();
  // Print title rows are tested as a one-column range, so only their row numbers matter.
  if (p.printTitleRows &&
      !inGrid(CellRange{{p.printTitleRows->first, 1}, {p.printTitleRows->last, 1}})) {
    outsideGrid();
  }
}

void SheetPart::scanCells() {
  // firstRow_ and lastRow_ come from the first and last written cells visited, while firstCol_ and
  // lastCol_ are a true minimum and maximum over all of them.
  sheet_.forEachCell([this](int row, int col, const Cell& cell) {
    if (!isWritten(cell)) return;
    if (row > kXlsxMaxRows || col > kXlsxMaxCols) outsideGrid();
    // The byte size is tested first. A text of at most 32767 bytes cannot hold more code points
    // than that, so codePointCount runs only for longer texts.
    if (cell.value.isText() && cell.value.asText().size() > kMaxCellTextChars &&
        codePointCount(cell.value.asText()) > kMaxCellTextChars) {
      refuse("单元格文本超过 32767 个字符");
    }
    ++cellCount_;
    if (firstRow_ == 0) firstRow_ = row;
    lastRow_ = row;
    if (firstCol_ == 0 || col < firstCol_) firstCol_ = col;
    if (col > lastCol_) lastCol_ = col;
  });
}

// The file has no default width of its own for us to set, so a sheet whose default differs
// gets it on every column range in between.
void SheetPart::planColumns() {
  const double defaultWidth = sheet_.defaultColumnWidth();
  // Gaps are filled only when the sheet's default width differs from kDefaultColumnWidth by more
  // than rounding noise.
  const bool fillGaps = std::abs(defaultWidth - kDefaultColumnWidth) > 1e-9;
  int next = 1;
  for (const auto& [col, info] : sheet_.columns()) {
    if (col < 1 || col > kXlsxMaxCols) refuse("列号超出范围");
    // Example with a non-default width and entries for columns 3 and 7: the ranges 1–2, 3, 4–6, 7
    // and 8–16384 are planned, and all but 3 and 7 use the default width.
    if (fillGaps && col > next) columns_.push_back({next, col - 1, defaultWidth, 0, false});
    // Without gap filling, an entry that carries nothing beyond the default is dropped.
    if (info.width || info.style != 0 || info.hidden || fillGaps) {
      columns_.push_back({col, col, info.width.value_or(defaultWidth), info.style, info.hidden});
    }
    next = col + 1;
  }
  if (fillGaps && next <= kXlsxMaxCols) {
    columns_.push_back({next, kXlsxMaxCols, defaultWidth, 0, false});
  }
}

void SheetPart::planHeaderFooter() {
  const PageSetup& p = sheet_.pageSetup();
  header_ = headerFooterText(p.leftHeader, p.centerHeader, p.rightHeader);
  footer_ = headerFooterText(p.leftFooter, p.centerFooter, p.rightFooter);
}

std::uint64_t SheetPart::sizeBound() const {
  // Each count is multiplied by a per-item maximum: written cells; every row up to the last
  // written one plus the row formats; column entries, merges and breaks; and header and footer
  // bytes at the worst escape ratio.
  return cellCount_ * kMaxCellBytes +
         (static_cast<std::uint64_t>(lastRow_) + sheet_.rowInfos().size()) * kMaxRowBytes +
         (columns_.size() + sheet_.merges().size() + sheet_.pageSetup().rowBreaks.size()) *
             kMaxElementBytes +
         (header_.size() + footer_.size()) * kMaxStoredBytesPerByte + kPartMarkupBytes;
}

void SheetPart::write(XmlStream& xml, StylesPart& styles, SharedStrings& strings) const {
  xml.declaration();
  xml.start("worksheet");
  xml.attribute("xmlns", kSpreadsheetNamespace);
  xml.attribute("xmlns:r", kRelationshipsNamespace);
  xml.endStart();
  writeSheetProperties(xml);
  writeDimension(xml);
  writeSheetViews(xml);
  writeSheetFormat(xml);
  writeColumns(xml, styles);
  writeSheetData(xml, styles, strings);
  writeMergeCells(xml);
  writePrintOptions(xml);
  writePageMargins(xml);
  writePageSetup(xml);
  writeHeaderFooter(xml);
  writeRowBreaks(xml);
  xml.end("worksheet");
}

void SheetPart::writeSheetProperties(XmlStream& xml) const {
  // A sheet with no zoom is fitted to pages. The format marks that in sheetPr, and writePageSetup
  // then writes the fit counts instead of a scale.
  if (sheet_.pageSetup().zoom) return;
  xml.raw("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
}

void SheetPart::writeDimension(XmlStream& xml) const {
  std::string ref = "A1";
  if (cellCount_ > 0) {
    ref = cellName(firstRow_, firstCol_);
    // A single written cell gives a reference like "B2". Several give the smallest box that holds
    // them, like "B2:D9". A sheet with no written cells keeps "A1".
    if (firstRow_ != lastRow_ || firstCol_ != lastCol_) ref += ":" + cellName(lastRow_, lastCol_);
  }
  xml.start("dimension");
  xml.attribute("ref", ref);
  xml.endEmpty();
}

void SheetPart::writeSheetViews(XmlStream& xml) const {
  xml.raw("<sheetViews>");
  xml.start("sheetView");
  if (!sheet_.displayGridlines()) xml.attribute("showGridLines", "0");
  if (selected_) xml.attribute("tabSelected", "1");
  xml.attribute("workbookViewId", "0");
  xml.endEmpty();
  xml.raw("</sheetViews>");
}

void SheetPart::writeSheetFormat(XmlStream& xml) const {
  const double height = sheet_.defaultRowHeight();
  xml.start("sheetFormatPr");
  // A default of 15 or 13.5 is stored as 15 without customHeight, so readers compute the height
  // from the Normal font. Any other default is stored as is, with customHeight.
  if (std::abs(height - kFileDefaultRowHeight) > 1e-9 &&
      std::abs(height - kNormalFontRowHeight) > 1e-9) {
    xml.attribute("defaultRowHeight", height);
    xml.attribute("customHeight", "1");
  } else {
    xml.attribute("defaultRowHeight", kFileDefaultRowHeight);
  }
  xml.endEmpty();
}

void SheetPart::writeColumns(XmlStream& xml, StylesPart& styles) const {
  if (columns_.empty()) return;
  xml.raw("<cols>");
  for (const ColumnEntry& c : columns_) {
    double width = c.width;
    bool customWidth = true;
    // Only a width exactly equal to the default omits customWidth. A visible column of that width
    // still stores its width, and a hidden one stores 0.
    if (width == kDefaultColumnWidth) {
      // A hidden column of the default width is stored as one of no width.
      if (c.hidden) {
        width = 0;
      } else {
        customWidth = false;
      }
    }
    xml.start("col");
    xml.attribute("min", c.first);
    xml.attribute("max", c.last);
    xml.attribute("width", storedColumnWidth(width));
    // Style 0 is never looked up, and a style whose format index is 0 writes no attribute.
    if (const std::uint32_t xf = c.style != 0 ? styles.xfIndex(c.style) : 0) {
      xml.attribute("style", xf);
    }
    if (c.hidden) xml.attribute("hidden", "1");
    if (customWidth) xml.attribute("customWidth", "1");
    xml.endEmpty();
  }
  xml.raw("</cols>");
}

void SheetPart::writeSheetData(XmlStream& xml, StylesPart& styles, SharedStrings& strings) const {
  const auto& rowInfos = sheet_.rowInfos();
  // Rows run up to the later of the last written cell and the last row format, so trailing
  // formatted rows without cells are still written.
  const int lastRow = std::max(lastRow_, rowInfos.empty() ? 0 : rowInfos.rbegin()->first);
  if (lastRow == 0) {
    xml.raw("<sheetData/>");
    return;
  }
  // Column letters are computed once for the sheet and indexed by column number in every row.
  std::vector<ColumnName> names(static_cast<std::size_t>(lastCol_) + 1);
  for (int col = 1; col <= lastCol_; ++col) names[col] = columnName(col);

  xml.raw("<sheetData>");
  auto info = rowInfos.begin();
  for (int row = 1; row <= lastRow; ++row) {
    while (info != rowInfos.end() && info->first < row) ++info;
    const RowInfo* format = info != rowInfos.end() && info->first == row ? &info->second : nullptr;
    // A format with no height, no style and no hidden flag counts as none, so that row is skipped
    // unless it has cells.
    if (format && !format->height && format->style == 0 && !format->hidden) format = nullptr;

    int first = 0, last = 0;
    // This first pass over the row finds the first and last written columns for spans, which must
    // be known before the row tag is written; a second pass writes the cells.
    sheet_.forEachCellInRow(row, [&](int col, const Cell& cell) {
      if (!isWritten(cell)) return;
      if (first == 0) first = col;
      last = col;
    });
    if (first == 0 && !format) continue;

    // Twelve characters hold any int. The row's digits are reused in every cell reference of the
    // row.
    char digits[12];
    const std::string_view rowText(digits,
                                   std::to_chars(digits, digits + sizeof digits, row).ptr - digits);
    xml.raw("<row r=\"");
    xml.raw(rowText);
    xml.raw("\"");
    if (first != 0) {
      char span[24];
      // The first number may use at most 11 characters, so the colon and the second number still
      // fit in the 24-byte buffer.
      char* end = std::to_chars(span, span + 11, first).ptr;
      *end++ = ':';
      end = std::to_chars(end, span + sizeof span, last).ptr;
      xml.attribute("spans", std::string_view(span, static_cast<std::size_t>(end - span)));
    }
    if (format) {
      if (format->style != 0) {
        xml.attribute("s", styles.xfIndex(format->style));
        xml.attribute("customFormat", "1");
      }
      if (format->height) xml.attribute("ht", *format->height);
      if (format->hidden) xml.attribute("hidden", "1");
      if (format->height) xml.attribute("customHeight", "1");
    }
    // A row without its own height is written as tall as its tallest font, as shown.
    if (const auto fontHeight = fontRowHeight(styles.table(), sheet_, row); fontHeight && first)
      xml.attribute("ht", *fontHeight);
    // A formatted row without written cells becomes an empty row element.
    if (first == 0) {
      xml.endEmpty();
      continue;
    }
    xml.endStart();
    sheet_.forEachCellInRow(row, [&](int col, const Cell& cell) {
      if (!isWritten(cell)) return;
      xml.raw("<c r=\"");
      xml.raw(names[col].view());
      xml.raw(rowText);
      xml.raw("\"");
      // Every written cell asks xfIndex, including style 0; a result of 0 writes no s attribute.
      if (const std::uint32_t xf = styles.xfIndex(cell.style)) xml.attribute("s", xf);
      const CellValue& v = cell.value;
      switch (v.type()) {
        case CellValue::Type::Empty:
          xml.endEmpty();
          return;
        case CellValue::Type::Number:
          // NaN and infinities cannot be stored as numbers, so they are written as the #NUM!
          // error.
          if (std::isfinite(v.asNumber())) {
            xml.raw("><v>");
            xml.number(v.asNumber());
          } else {
            xml.raw(" t=\"e\"><v>");
            xml.raw(errorName(ErrorCode::Num));
          }
          break;
        case CellValue::Type::Text:
          // Only a styled cell can reach this point with an empty text, because isWritten skips
          // unstyled ones; it is written as a styled cell with no value.
          if (v.asText().empty()) {
            xml.endEmpty();
            return;
          }
          xml.raw(" t=\"s\"><v>");
          // Texts reach the shared strings only here, so the table's reference count equals the
          // number of non-empty text cells written.
          xml.integer(strings.indexOf(v.asText()));
          break;
        case CellValue::Type::Boolean:
          xml.raw(" t=\"b\"><v>");
          xml.raw(v.asBoolean() ? "1" : "0");
          break;
        case CellValue::Type::Error:
          xml.raw(" t=\"e\"><v>");
          xml.raw(errorName(v.asError()));
          break;
      }
      xml.raw("</v></c>");
    });
    xml.raw("</row>");
  }
  xml.raw("</sheetData>");
}

void SheetPart::writeMergeCells(XmlStream& xml) const {
  std::size_t count = 0;
  // Single-cell merges are counted out and later skipped, so count matches the number of elements
  // written.
  for (const CellRange& m : sheet_.merges()) count += m.first == m.last ? 0 : 1;
  if (count == 0) return;
  xml.start("mergeCells");
  xml.attribute("count", static_cast<std::uint64_t>(count));
  xml.endStart();
  for (const CellRange& m : sheet_.merges()) {
    if (m.first == m.last) continue;
    xml.start("mergeCell");
    xml.attribute("ref", formatRange(m));
    xml.endEmpty();
  }
  xml.end("mergeCells");
}

void SheetPart::writePrintOptions(XmlStream& xml) const {
  const PageSetup& p = sheet_.pageSetup();
  if (!p.centerHorizontally && !p.centerVertically && !p.printGridlines) return;
  xml.start("printOptions");
  if (p.centerHorizontally) xml.attribute("horizontalCentered", "1");
  if (p.centerVertically) xml.attribute("verticalCentered", "1");
  if (p.printGridlines) xml.attribute("gridLines", "1");
  xml.endEmpty();
}

void SheetPart::writePageMargins(XmlStream& xml) const {
  const PageSetup& p = sheet_.pageSetup();
  xml.start("pageMargins");
  xml.attribute("left", p.leftMargin);
  xml.attribute("right", p.rightMargin);
  xml.attribute("top", p.topMargin);
  xml.attribute("bottom", p.bottomMargin);
  xml.attribute("header", p.headerMargin);
  xml.attribute("footer", p.footerMargin);
  xml.endEmpty();
}

void SheetPart::writePageSetup(XmlStream& xml) const {
  const PageSetup& p = sheet_.pageSetup();
  xml.start("pageSetup");
  if (p.paperSize > 0) xml.attribute("paperSize", p.paperSize);
  // A scale is written only when it differs from 100 and lies within 10–400; any other zoom leaves
  // the format's default.
  if (p.zoom && *p.zoom != 100 && *p.zoom >= kMinPrintScale && *p.zoom <= kMaxPrintScale) {
    xml.attribute("scale", *p.zoom);
  }
  // Fit to pages: 1 is the format's default, 0 leaves that direction to the page count.
  if (!p.zoom && p.fitToPagesWide != 1) xml.attribute("fitToWidth", p.fitToPagesWide);
  if (!p.zoom && p.fitToPagesTall != 1) xml.attribute("fitToHeight", p.fitToPagesTall);
  xml.attribute("orientation", p.orientation == Orientation::Landscape ? "landscape" : "portrait");
  xml.endEmpty();
}

void SheetPart::writeHeaderFooter(XmlStream& xml) const {
  if (header_.empty() && footer_.empty()) return;
  // scaleWithDoc is on unless stated, so only the off case is written.
  xml.raw(sheet_.pageSetup().scaleHeaderFooterWithSheet ? "<headerFooter>"
                                                        : "<headerFooter scaleWithDoc=\"0\">");
  if (!header_.empty()) xml.element("oddHeader", header_);
  if (!footer_.empty()) xml.element("oddFooter", footer_);
  xml.raw("</headerFooter>");
}

// Each break across the whole width of the sheet, as many as the application keeps; a
// break's id is the last row of the page before it.
void SheetPart::writeRowBreaks(XmlStream& xml) const {
  const std::vector<int>& breaks = sheet_.pageSetup().rowBreaks;
  if (breaks.empty()) return;
  // Breaks beyond kMaxManualPageBreaks are dropped, not refused; both counts report only the
  // breaks kept.
  const std::span<const int> rows(breaks.data(), std::min(breaks.size(), kMaxManualPageBreaks));
  xml.start("rowBreaks");
  xml.attribute("count", static_cast<unsigned>(rows.size()));
  xml.attribute("manualBreakCount", static_cast<unsigned>(rows.size()));
  xml.endStart();
  for (const int row : rows) {
    xml.start("brk");
    // A break before row 11 is stored with id 10. max is kXlsxMaxCols - 1, the last column counted
    // from 0, so the break spans the full width.
    xml.attribute("id", row - 1);
    xml.attribute("max", kXlsxMaxCols - 1);
    xml.attribute("man", "1");
    xml.endEmpty();
  }
  xml.end("rowBreaks");
}

}  // namespace spreadsheet::xlsx
