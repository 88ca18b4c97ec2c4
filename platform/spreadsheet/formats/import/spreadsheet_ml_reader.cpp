// The XML workbook of 2003 (<WorkbookModel xmlns="urn:schemas-microsoft-com:office:spreadsheet">)
// that point-of-sale systems write under an ".xls" name: sheets, cells with their types,
// ss:Index gaps, merges (MergeAcross/MergeDown), column widths, row heights and the
// fonts, fills, borders, alignment and number formats of its styles.

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/import/export_formats.h"
#include "platform/spreadsheet/formats/import/import_common.h"
#include "platform/spreadsheet/formats/import/text_decoding.h"
#include "platform/spreadsheet/formats/merge_area_budget.h"
#include "platform/spreadsheet/model/column_width.h"

namespace spreadsheet::import {
namespace {

// Drops any prefix up to the first colon, so "ss:Index", "x:Index" and "Index" all give "Index";
// the prefix itself is never checked.
std::string_view localName(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// The attribute ss:NAME (or NAME without a prefix, as some writers put it).
pugi::xml_attribute ssAttribute(const pugi::xml_node& node, std::string_view name) {
  // The first attribute with a matching local name wins. A missing one comes back as pugixml's
  // empty attribute, whose value() is "" and whose as_int or as_double return the default passed
  // in.
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (localName(a.name()) == name) return a;
  }
  return {};
}

template <typename F>
void forEachElement(const pugi::xml_node& node, std::string_view name, F&& f) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c.name()) == name) f(c);
  }
}

// Matches like forEachElement, but returns the first match, or a null node when there is none.
pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
  }
  return {};
}

// Accepts only "#RRGGBB". For "#FF8000" the hex parse gives 0xFF8000, which splits into red 255,
// green 128 and blue 0. Short forms, colour names and trailing characters all give nullopt.
std::optional<Rgb> color(const pugi::xml_attribute& a) {
  std::string_view text = a.value();
  if (!text.starts_with('#') || text.size() != 7) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value)};
}

// Maps the named formats of this XML format to format codes. Any other text, such as "0.0%", is
// taken to be a format code already and passed through, and an empty format means General.
std::string numberFormat(std::string_view format) {
  if (format.empty() || format == "General" || format == "General Number") return "General";
  if (format == "Fixed") return "0.00";
  if (format == "Standard") return "#,##0.00";
  if (format == "Percent") return "0.00%";
  if (format == "Scientific") return "0.00E+00";
  if (format == "Short Date") return "yyyy/m/d";
  if (format == "Long Date") return "yyyy\"年\"m\"月\"d\"日\"";
  return std::string(format);
}

BorderLine borderLine(const pugi::xml_node& border) {
  const std::string_view line = ssAttribute(border, "LineStyle").value();
  // Weight defaults to 1 when absent. Continuous with weight 3 is Thick, 2 is Medium and 1 is
  // Thin; Dot with weight 0 is Hair; every dash kind is Dashed below weight 2.
  const int weight = ssAttribute(border, "Weight").as_int(1);
  BorderLine out;
  // "None", or no LineStyle at all, returns an empty line without reading the colour.
  if (line.empty() || line == "None") return out;
  if (line == "Double") {
    out.style = BorderStyle::Double;
  } else if (line == "Dot") {
    out.style = weight == 0 ? BorderStyle::Hair : BorderStyle::Dotted;
  } else if (line == "Dash" || line == "DashDot" || line == "DashDotDot" ||
             line == "SlantDashDot") {
    out.style = weight >= 2 ? BorderStyle::Medium : BorderStyle::Dashed;
  } else {
    out.style = weight >= 3   ? BorderStyle::Thick
                : weight == 2 ? BorderStyle::Medium
                              : BorderStyle::Thin;
  }
  out.color = color(ssAttribute(border, "Color"));
  return out;
}

// Styles by ss:ID; what a style does not set comes from its ss:Parent, else from "Default".
std::map<std::string, Style> readStyles(const pugi::xml_node& styles) {
  // Parents are looked up while the styles are being read, so a parent only counts if it appears
  // earlier in the file; "Default" itself finds nothing and starts from a blank Style.
  std::map<std::string, Style> out;
  forEachElement(styles, "Style", [&](const pugi::xml_node& s) {
    Style style;
    const std::string_view parentId = ssAttribute(s, "Parent").value();
    if (const auto parent = out.find(std::string(parentId.empty() ? "Default" : parentId));
        parent != out.end()) {
      style = parent->second;
    }
    if (const pugi::xml_node font = child(s, "Font")) {
      if (auto a = ssAttribute(font, "FontName")) style.font.name = a.value();
      // Size is applied only when withinRange accepts it; a missing Size reads as -1.
      if (auto size = withinRange(ssAttribute(font, "Size").as_double(-1), kMinFontSizePoints,
                                  kMaxFontSizePoints)) {
        style.font.size = *size;
      }
      // Each font flag is overwritten only when its attribute is present, so unset flags keep what
      // was inherited.
      if (auto a = ssAttribute(font, "Bold")) style.font.bold = a.as_int() != 0;
      if (auto a = ssAttribute(font, "Italic")) style.font.italic = a.as_int() != 0;
      // Underline holds a name rather than a number, and anything other than "None" counts as
      // underlined.
      if (auto a = ssAttribute(font, "Underline"))
        style.font.underline = std::string_view(a.value()) != "None";
      if (auto a = ssAttribute(font, "StrikeThrough")) style.font.strikeout = a.as_int() != 0;
      if (auto c = color(ssAttribute(font, "Color"))) style.font.color = c;
    }
    if (const pugi::xml_node interior = child(s, "Interior")) {
      const std::string_view pattern = ssAttribute(interior, "Pattern").value();
      // Only Solid and None change the fill. A Solid fill without a valid colour clears it, and
      // other patterns keep the inherited fill.
      if (pattern == "Solid") style.fill = color(ssAttribute(interior, "Color"));
      if (pattern == "None") style.fill.reset();
    }
    if (const pugi::xml_node align = child(s, "Alignment")) {
      // Unknown or missing alignment words leave the inherited value; "Distributed" is folded into
      // Justify in both directions.
      const std::string_view h = ssAttribute(align, "Horizontal").value();
      if (h == "Left") style.horizontal = HorizontalAlignment::Left;
      if (h == "Center") style.horizontal = HorizontalAlignment::Center;
      if (h == "Right") style.horizontal = HorizontalAlignment::Right;
      if (h == "Fill") style.horizontal = HorizontalAlignment::Fill;
      if (h == "Justify" || h == "Distributed") style.horizontal = HorizontalAlignment::Justify;
      if (h == "CenterAcrossSelection") style.horizontal = HorizontalAlignment::CenterAcross;
      const std::string_view v = ssAttribute(align, "Vertical").value();
      if (v == "Top") style.vertical = VerticalAlignment::Top;
      if (v == "Center") style.vertical = VerticalAlignment::Center;
      if (v == "Bottom") style.vertical = VerticalAlignment::Bottom;
      if (v == "Justify" || v == "Distributed") style.vertical = VerticalAlignment::Justify;
      if (auto a = ssAttribute(align, "WrapText")) style.wrapText = a.as_int() != 0;
    }
    // Without a Borders element child() gives a null node and nothing is visited. Positions other
    // than the four sides, such as the diagonals, are ignored.
    forEachElement(child(s, "Borders"), "Border", [&](const pugi::xml_node& b) {
      const std::string_view position = ssAttribute(b, "Position").value();
      BorderLine* side = position == "Left"     ? &style.borders.left
                         : position == "Right"  ? &style.borders.right
                         : position == "Top"    ? &style.borders.top
                         : position == "Bottom" ? &style.borders.bottom
                                                : nullptr;
      if (side) *side = borderLine(b);
    });
    if (const pugi::xml_node format = child(s, "NumberFormat")) {
      style.numberFormat = numberFormat(ssAttribute(format, "Format").value());
    }
    // The style is stored only once it is complete, replacing any earlier style with the same ID,
    // so a later style naming it as Parent copies it whole.
    out[ssAttribute(s, "ID").value()] = style;
  });
  return out;
}

// Column widths are given in points; the application's width counts digits of 7 pixels
// plus 5 pixels of padding. Widths beyond the widest column are left out.
std::optional<double> columnWidthFromPoints(const pugi::xml_attribute& attribute) {
  // The widest column, converted from the application's width units back into points, is the upper
  // limit of the range.
  constexpr double kMaxPoints =
      (kMaxColumnWidthChars * kDigitPixels + kCellPaddingPixels) * 72 / 96;
  const std::optional<double> points = withinRange(attribute.as_double(-1), 0, kMaxPoints);
  if (!points) return std::nullopt;
  // At 96 pixels per 72 points, 54 points is 72 pixels, and (72 - 5) / 7 = 9.571, which rounds to
  // 9.57 characters.
  const double pixels = std::round(*points * 96 / 72);
  // Columns of 12 pixels or fewer scale linearly without the padding: 6 points is 8 pixels, and 8
  // / 12 rounds to 0.67.
  if (pixels <= 12) return std::trunc(pixels / 12 * 100 + 0.5) / 100;
  return std::trunc((pixels - 5) / 7 * 100 + 0.5) / 100;
}

std::optional<double> rowHeight(const pugi::xml_attribute& attribute) {
  // Row heights stay in points; a missing value reads as -1.
  return withinRange(attribute.as_double(-1), 0, kMaxRowHeightPoints);
}

// Text of <Data>, including the runs of rich text (<Font>, <B> ... inside it).
void appendText(const pugi::xml_node& node, std::string& out) {
  // Text and CDATA are joined in order, and nested formatting elements are walked recursively.
  // Each <Br> becomes a newline, so rich text keeps its characters but not its formatting.
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      out += c.value();
    } else if (c.type() == pugi::node_element) {
      if (localName(c.name()) == "Br") {
        out += '\n';
      } else {
        appendText(c, out);
      }
    }
  }
}

CellValue dataValue(const pugi::xml_node& data) {
  std::string text;
  appendText(data, text);
  const std::string_view type = ssAttribute(data, "Type").value();
  if (type == "Number") {
    double v = 0;
    const char* begin = text.data();
    while (*begin == ' ') ++begin;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
    // "inf" and "nan" parse but fail isfinite. Those values and unparseable text both stop the
    // whole import, with the text shown in the message.
    if (ec != std::errc() || !std::isfinite(v))
      throw std::runtime_error("数值无效（" + text + "）");
    return CellValue::number(v);
  }
  // Anything other than "1", "true" or "TRUE" is false, including "True".
  if (type == "Boolean") return CellValue::boolean(text == "1" || text == "true" || text == "TRUE");
  if (type == "Error") {
    // The text is compared with errorName of each code; text matching none of them becomes
    // ErrorCode::NA.
    for (ErrorCode code : {ErrorCode::Null, ErrorCode::Div0, ErrorCode::Value, ErrorCode::Ref,
                           ErrorCode::Name, ErrorCode::Num, ErrorCode::NA}) {
      if (errorName(code) == text) return CellValue::error(code);
    }
    return CellValue::error(ErrorCode::NA);
  }
  // "String", and "DateTime" kept as the text it was written as.
  return text.empty() ? CellValue() : CellValue::text(std::move(text));
}

void readTable(const pugi::xml_node& table, const std::map<std::string, Style>& styles,
               MergeAreaBudget& mergeArea, WorkbookModel& book, SheetModel& sheet) {
  // Anything without a StyleID, or with an ID missing from Styles, gets style 0; the others are
  // interned into the workbook's table, which returns their id.
  const auto styleId = [&](const pugi::xml_node& node) -> StyleId {
    const auto it = styles.find(ssAttribute(node, "StyleID").value());
    return it == styles.end() ? 0 : book.styles().intern(it->second);
  };
  if (auto w = columnWidthFromPoints(ssAttribute(table, "DefaultColumnWidth"))) {
    sheet.setDefaultColumnWidth(*w);
  }
  if (auto h = rowHeight(ssAttribute(table, "DefaultRowHeight"))) sheet.setDefaultRowHeight(*h);
  // col holds the last column set so far, so a Column without ss:Index continues right after the
  // previous span.
  int col = 0;
  forEachElement(table, "Column", [&](const pugi::xml_node& c) {
    const std::optional<int> first =
        intWithin(ssAttribute(c, "Index").as_llong(col + 1LL), 1, kXlsxMaxCols);
    // Span counts the columns after the first. Index 3 with Span 2 covers columns 3 to 5, and the
    // next Column without an Index starts at 6.
    const long long span = ssAttribute(c, "Span").as_llong(0);
    if (!first || span < 0) throw std::runtime_error("列号超出范围");
    // A span past the sheet's last column ends there.
    const int last = span > kXlsxMaxCols - *first ? kXlsxMaxCols : *first + static_cast<int>(span);
    const std::optional<double> width = columnWidthFromPoints(ssAttribute(c, "Width"));
    // Style and hidden are written on every column of the span even when their attributes are
    // absent; width is written only when given.
    for (int k = *first; k <= last; ++k) {
      ColumnInfo& info = sheet.column(k);
      if (width) info.width = width;
      info.style = styleId(c);
      info.hidden = ssAttribute(c, "Hidden").as_int() != 0;
    }
    col = last;
  });
  // row holds the last row index; a Row without ss:Index follows it, and an Index can jump ahead
  // to leave empty rows.
  int row = 0;
  forEachElement(table, "Row", [&](const pugi::xml_node& r) {
    const std::optional<int> index =
        intWithin(ssAttribute(r, "Index").as_llong(row + 1LL), 1, kXlsxMaxRows);
    if (!index) throw std::runtime_error("行号超出范围");
    row = *index;
    // rowInfo is touched only when the row sets a height, a style or the hidden flag.
    if (auto h = rowHeight(ssAttribute(r, "Height"))) sheet.rowInfo(row).height = *h;
    if (ssAttribute(r, "StyleID")) sheet.rowInfo(row).style = styleId(r);
    if (ssAttribute(r, "Hidden").as_int() != 0) sheet.rowInfo(row).hidden = true;
    // c restarts for each row and, like row, follows ss:Index gaps.
    int c = 0;
    forEachElement(r, "Cell", [&](const pugi::xml_node& cell) {
      const std::optional<int> index =
          intWithin(ssAttribute(cell, "Index").as_llong(c + 1LL), 1, kXlsxMaxCols);
      if (!index) throw std::runtime_error("列号超出范围");
      c = *index;
      const pugi::xml_node data = child(cell, "Data");
      CellValue value = data ? dataValue(data) : CellValue();
      const StyleId style = styleId(cell);
      // A cell with neither a value nor a style is not stored, so a bare <Cell/> only advances the
      // column.
      if (!value.isEmpty() || style != 0) {
        Cell& stored = sheet.at(row, c);
        stored.value = std::move(value);
        stored.style = style;
      }
      // The ranges keep the area inside the sheet: MergeAcross may reach at most the last column
      // from c, and MergeDown the last row from row. A larger value stops the import rather than
      // being cut short.
      const std::optional<int> across =
          intWithin(ssAttribute(cell, "MergeAcross").as_llong(0), 0, kXlsxMaxCols - c);
      const std::optional<int> down =
          intWithin(ssAttribute(cell, "MergeDown").as_llong(0), 0, kXlsxMaxRows - row);
      if (!across || !down) throw std::runtime_error("合并区域无效");
      if (*across > 0 || *down > 0) {
        const CellRange merge{{row, c}, {row + *down, c + *across}};
        // One budget covers all sheets and counts every merged cell; MergeAcross 3 with MergeDown
        // 1 charges 4 × 2 = 8 cells.
        if (!mergeArea.charge(merge)) throw std::runtime_error(MergeAreaBudget::kExceeded);
        sheet.merges().push_back(merge);
      }
      // Skipping the merged columns puts the next Cell without an Index after the area: a cell at
      // column 2 with MergeAcross 3 covers 2 to 5, and the next cell lands on 6.
      c += *across;
    });
  });
}

// Only two options are read. The mere presence of DoNotDisplayGridlines hides gridlines, and
// Orientation="Landscape" turns the page; missing elements chain through null nodes and change
// nothing.
void readOptions(const pugi::xml_node& options, SheetModel& sheet) {
  if (child(options, "DoNotDisplayGridlines")) sheet.setDisplayGridlines(false);
  const pugi::xml_node layout = child(child(options, "PageSetup"), "Layout");
  if (std::string_view(ssAttribute(layout, "Orientation").value()) == "Landscape") {
    sheet.pageSetup().orientation = Orientation::Landscape;
  }
}

// The encoding the XML declaration names, lower case; empty when none is named.
std::string declaredEncoding(std::span<const std::uint8_t> bytes) {
  // Only the first 200 bytes are searched, and "encoding=" must come before "?>". With
  // encoding="GB2312" the result is "gb2312"; whichever character follows "=" is taken as the
  // quote.
  const std::string head(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 200));
  const std::size_t end = head.find("?>");
  const std::size_t at = head.find("encoding=");
  // The at + 10 check makes sure the quote character at at + 9 exists.
  if (end == std::string::npos || at == std::string::npos || at > end || at + 10 > head.size()) {
    return {};
  }
  const char quote = head[at + 9];
  const std::size_t close = head.find(quote, at + 10);
  if (close == std::string::npos) return {};
  std::string name = head.substr(at + 10, close - at - 10);
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

WorkbookModel parseWorkbook(std::span<const std::uint8_t> bytes) {
  // pugixml reads the Unicode encodings itself; a Chinese code page is converted first.
  const std::string encoding = declaredEncoding(bytes);
  std::string converted;
  pugi::xml_encoding parseAs = pugi::encoding_auto;
  // Only a named encoding that is not UTF and has no byte-order mark is converted; UTF names and
  // marked files go to pugixml as they are.
  if (!encoding.empty() && !encoding.starts_with("utf") && detectBom(bytes) == Bom::None) {
    converted = toUtf8(bytes, encoding);
    // From here on, bytes points into converted, which lives until the function returns. The merge
    // budget below is therefore sized from the converted length.
    bytes = {reinterpret_cast<const std::uint8_t*>(converted.data()), converted.size()};
    parseAs = pugi::encoding_utf8;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result ok =
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, parseAs);
  // ok.offset counts bytes in the buffer pugixml was given, which is the converted text when a
  // code page was converted.
  if (!ok) throw std::runtime_error("XML 格式错误（第 " + std::to_string(ok.offset) + " 字节）");
  const pugi::xml_node root = doc.document_element();
  // The root's prefix is ignored; only its local name must be Workbook.
  if (localName(root.name()) != "Workbook") {
    throw std::runtime_error("不是有效的 Excel 文件（XML 不是工作簿）");
  }
  const std::map<std::string, Style> styles = readStyles(child(root, "Styles"));
  MergeAreaBudget mergeArea(bytes.size());
  WorkbookModel book(FileFormat::Xls);
  // "Default" becomes the workbook's default style before any other style is interned.
  if (const auto normal = styles.find("Default"); normal != styles.end()) {
    book.styles().setDefaultStyle(normal->second);  // intern() then gives it id 0
  }
  forEachElement(root, "Worksheet", [&](const pugi::xml_node& ws) {
    // A missing or repeated name is replaced by "Sheet" and the count of sheets so far plus one,
    // so the third sheet would be "Sheet3".
    std::string name = ssAttribute(ws, "Name").value();
    if (name.empty() || book.findSheet(name))
      name = "Sheet" + std::to_string(book.sheetCount() + 1);
    SheetModel& sheet = book.addSheet(name);
    readTable(child(ws, "Table"), styles, mergeArea, book, sheet);
    readOptions(child(ws, "WorksheetOptions"), sheet);
  });
  if (book.sheetCount() == 0) throw std::runtime_error("工作簿中没有工作表");
  // ActiveSheet counts from 0. A missing value reads as 0, and a value outside the added sheets is
  // ignored.
  const long long active = child(child(root, "ExcelWorkbook"), "ActiveSheet").text().as_llong(0);
  if (active >= 0 && active < book.sheetCount()) book.setActiveSheet(static_cast<int>(active));
  return book;
}

}  // namespace

WorkbookModel readSpreadsheetMl2003(std::span<const std::uint8_t> bytes,
                                    const std::string& displayName) {
  // Every std::runtime_error from parsing goes to failOpen with the display name and its Chinese
  // cause, including errors from conversion and from the merge budget.
  try {
    return parseWorkbook(bytes);
  } catch (const std::runtime_error& e) {
    failOpen(displayName, e.what());
  }
}

}  // namespace spreadsheet::import
