/*
 * Builds the styles part of a saved workbook from the model's StyleTable. xfIndex turns each style
 * into a cell format (xf) through make the first time a sheet asks for it. Fonts, fills, borders
 * and xfs go into Tables that store each distinct markup string once and return its position.
 * Number formats get a built-in id when portableBuiltinId knows the code, otherwise ids from 164
 * up in order of first use. Since write is const and emits only what has been made, every xfIndex
 * call must come before sizeBound and write.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_styles_part.h"

#include <charconv>

#include "platform/spreadsheet/formats/xlsx/builtin_number_formats.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_namespaces.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"

namespace spreadsheet::xlsx {
namespace {

// The first id of a number format stored in the file; the ids below are built in.
constexpr std::uint32_t kFirstCustomNumberFormatId = 164;
// An empty format code maps to this id, so such a style is written without applyNumberFormat.
constexpr std::uint32_t kGeneralNumberFormatId = 0;
// Fills 0 and 1 are reserved: no fill and the 12.5 % grey pattern.
constexpr const char* kNoFill = "<fill><patternFill patternType=\"none\"/></fill>";
constexpr const char* kGray125Fill = "<fill><patternFill patternType=\"gray125\"/></fill>";
constexpr const char* kNoBorder = "<border><left/><right/><top/><bottom/><diagonal/></border>";
// The font family given to every font (the earlier files of the program carry it too).
enum class FontFamily { Swiss = 2 };
// The palette index that stands for the system background colour.
enum class SystemColorIndex { Background = 64 };
// sizeBound's allowances: a fixed amount for the part's unvarying markup, and one amount per xf
// and per number format.
constexpr std::uint64_t kPartMarkupBytes = 2048;
constexpr std::uint64_t kXfBytes = 256;

// Font names and format codes read from damaged files may hold characters XML cannot.
std::string storedAttribute(const std::string& text) {
  std::string out;
  // Escaping runs only when needsXlsxEscape finds a character that needs it; appendAttributeText
  // then quotes the result for use inside an attribute value.
  appendAttributeText(out, needsXlsxEscape(text) ? escapeXlsxText(text) : text);
  return out;
}

std::string number(double value) {
  char digits[32];
  // to_chars without a precision writes the shortest text that reads back to the same double, so
  // 11 gives "11" and 10.5 gives "10.5".
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end);
}

// `<tag rgb="FFRRGGBB"/>`, opaque.
std::string colorElement(Rgb c, const char* tag = "color") {
  static const char* kHex = "0123456789ABCDEF";
  // The alpha byte is always FF; for example Rgb{255, 0, 128} gives rgb="FFFF0080".
  std::string out = std::string("<") + tag + " rgb=\"FF";
  for (const std::uint8_t byte : {c.r, c.g, c.b}) {
    // High nibble first, then low nibble, so each byte becomes two upper-case hex digits.
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out + "\"/>";
}

std::string fontMarkup(const Font& font) {
  std::string out = "<font>";
  if (font.bold) out += "<b/>";
  if (font.italic) out += "<i/>";
  if (font.strikeout) out += "<strike/>";
  // Written without a val attribute, so any underline is saved as single.
  if (font.underline) out += "<u/>";  // single
  out += "<sz val=\"" + number(font.size) + "\"/>";
  if (font.color) out += colorElement(*font.color);  // none: automatic
  out += "<name val=\"" + storedAttribute(font.name) + "\"/>";
  // Every font gets the same family value, whatever its name.
  out += "<family val=\"" + std::to_string(static_cast<int>(FontFamily::Swiss)) + "\"/>";
  return out + "</font>";
}

// A solid fill is stored with its colour as the pattern's foreground.
std::string fillMarkup(Rgb color) {
  // The background is the system background index, and the foreground carries the colour.
  return "<fill><patternFill patternType=\"solid\">" + colorElement(color, "fgColor") +
         "<bgColor indexed=\"" + std::to_string(static_cast<int>(SystemColorIndex::Background)) +
         "\"/></patternFill></fill>";
}

// None maps to nullptr so borderSide writes an empty side; the return after the switch covers
// values outside the enum.
const char* borderStyleName(BorderStyle style) {
  switch (style) {
    case BorderStyle::None:
      return nullptr;
    case BorderStyle::Thin:
      return "thin";
    case BorderStyle::Medium:
      return "medium";
    case BorderStyle::Dashed:
      return "dashed";
    case BorderStyle::Dotted:
      return "dotted";
    case BorderStyle::Thick:
      return "thick";
    case BorderStyle::Double:
      return "double";
    case BorderStyle::Hair:
      return "hair";
  }
  return nullptr;
}

std::string borderSide(const char* side, const BorderLine& line) {
  const char* style = borderStyleName(line.style);
  if (!style) return std::string("<") + side + "/>";
  // A drawn line without a colour is written with the automatic colour.
  return std::string("<") + side + " style=\"" + style + "\">" +
         (line.color ? colorElement(*line.color) : std::string("<color auto=\"1\"/>")) + "</" +
         side + ">";
}

std::string borderMarkup(const Borders& b) {
  // Sides are written left, right, top, bottom with an empty diagonal, so two styles with equal
  // borders produce identical markup and share one border entry.
  return "<border>" + borderSide("left", b.left) + borderSide("right", b.right) +
         borderSide("top", b.top) + borderSide("bottom", b.bottom) + "<diagonal/></border>";
}

const char* horizontalName(HorizontalAlignment a) {
  switch (a) {
    case HorizontalAlignment::General:
      // General and Bottom give nullptr because they are the defaults, so alignmentMarkup leaves
      // their attributes out.
      return nullptr;
    case HorizontalAlignment::Left:
      return "left";
    case HorizontalAlignment::Center:
      return "center";
    case HorizontalAlignment::Right:
      return "right";
    case HorizontalAlignment::Fill:
      return "fill";
    case HorizontalAlignment::Justify:
      return "justify";
    case HorizontalAlignment::CenterAcross:
      return "centerContinuous";
  }
  return nullptr;
}

const char* verticalName(VerticalAlignment a) {
  switch (a) {
    case VerticalAlignment::Top:
      return "top";
    case VerticalAlignment::Center:
      return "center";
    case VerticalAlignment::Justify:
      return "justify";
    case VerticalAlignment::Bottom:
      return nullptr;  // the format's default
  }
  return nullptr;
}

// `<alignment .../>`, or "" when the style keeps the default alignment.
std::string alignmentMarkup(const Style& s) {
  std::string attributes;
  if (const char* h = horizontalName(s.horizontal))
    attributes += " horizontal=\"" + std::string(h) + "\"";
  if (const char* v = verticalName(s.vertical))
    attributes += " vertical=\"" + std::string(v) + "\"";
  if (s.wrapText) attributes += " wrapText=\"1\"";
  // For example, centred text with wrapping gives <alignment horizontal="center" wrapText="1"/>.
  return attributes.empty() ? std::string() : "<alignment" + attributes + "/>";
}

void appendIndex(std::string& out, const char* name, std::uint32_t index) {
  out += ' ';
  out += name;
  out += "=\"" + std::to_string(index) + "\"";
}

}  // namespace

std::uint32_t StylesPart::Table::add(std::string markup) {
  // try_emplace copies markup into the key before the move below empties it; equal markup returns
  // the earlier index, so two styles with the same font share one font entry.
  const auto [it, added] = index.try_emplace(markup, static_cast<std::uint32_t>(items.size()));
  if (added) items.push_back(std::move(markup));
  return it->second;
}

StylesPart::StylesPart(const StyleTable& styles)
    : styles_(styles), xfOfStyle_(styles.size(), kNotMade) {
  // The seeding order fixes the reserved indexes: font 0 is the default style's font, fills 0 and
  // 1 are the reserved patterns (so the first solid fill becomes 2), border 0 is empty, and
  // make(0) makes xf 0.
  fonts_.add(fontMarkup(styles.defaultStyle().font));
  fills_.add(kNoFill);
  fills_.add(kGray125Fill);
  borders_.add(kNoBorder);
  make(0);
}

std::uint32_t StylesPart::numberFormatId(const std::string& code) {
  if (code.empty()) return kGeneralNumberFormatId;
  if (const auto builtin = portableBuiltinId(code)) return static_cast<std::uint32_t>(*builtin);
  // The id is 164 plus the count stored so far, so the first custom code gets 164 and the second
  // 165; a repeated code returns the id it already has.
  const auto [it, added] = numberFormatIds_.try_emplace(
      code, kFirstCustomNumberFormatId + static_cast<std::uint32_t>(numberFormats_.size()));
  // Stored already escaped, because writeNumberFormats emits it raw.
  if (added) numberFormats_.emplace_back(it->second, storedAttribute(code));
  return it->second;
}

std::uint32_t StylesPart::make(StyleId id) {
  const Style& s = styles_.get(id);
  const std::uint32_t numFmt = numberFormatId(s.numberFormat);
  const std::uint32_t font = fonts_.add(fontMarkup(s.font));
  const std::uint32_t fill = s.fill ? fills_.add(fillMarkup(*s.fill)) : 0;
  const std::uint32_t border = borders_.add(borderMarkup(s.borders));
  const std::string alignment = alignmentMarkup(s);

  std::string xf = "<xf";
  appendIndex(xf, "numFmtId", numFmt);
  appendIndex(xf, "fontId", font);
  appendIndex(xf, "fillId", fill);
  appendIndex(xf, "borderId", border);
  xf += " xfId=\"0\"";  // the Normal style
  // A component other than the Normal style's is marked as applied, so that readers take it
  // from the cell format.
  if (numFmt != kGeneralNumberFormatId) xf += " applyNumberFormat=\"1\"";
  if (font != 0) xf += " applyFont=\"1\"";
  if (fill != 0) xf += " applyFill=\"1\"";
  if (border != 0) xf += " applyBorder=\"1\"";
  if (alignment.empty()) {
    xf += "/>";
  } else {
    xf += " applyAlignment=\"1\">" + alignment + "</xf>";
  }
  // Two styles that produce identical xf markup share one index; recording it lets later xfIndex
  // calls skip make.
  const std::uint32_t index = xfs_.add(std::move(xf));
  xfOfStyle_[id] = index;
  return index;
}

std::uint64_t StylesPart::sizeBound() const {
  // Each xf is counted at the fixed allowance rather than its own length, while fonts, fills and
  // borders count their actual markup.
  std::uint64_t bytes = kPartMarkupBytes + xfs_.items.size() * kXfBytes;
  for (const Table* table : {&fonts_, &fills_, &borders_}) {
    for (const std::string& item : table->items) bytes += item.size();
  }
  for (const auto& [id, code] : numberFormats_) bytes += code.size() + kXfBytes;
  return bytes;
}

void StylesPart::write(XmlStream& xml) const {
  // The children below follow the order the SpreadsheetML schema requires for a styleSheet.
  xml.declaration();
  xml.start("styleSheet");
  xml.attribute("xmlns", kSpreadsheetNamespace);
  xml.endStart();
  writeNumberFormats(xml);
  writeTable(xml, "fonts", fonts_);
  writeTable(xml, "fills", fills_);
  writeTable(xml, "borders", borders_);
  writeCellStyleFormats(xml);
  writeTable(xml, "cellXfs", xfs_);
  writeCellStyles(xml);
  writeDifferentialFormats(xml);
  writeTableStyles(xml);
  xml.end("styleSheet");
}

void StylesPart::writeNumberFormats(XmlStream& xml) const {
  // The numFmts element is left out when every style uses General or a built-in id.
  if (numberFormats_.empty()) return;
  xml.start("numFmts");
  xml.attribute("count", static_cast<std::uint64_t>(numberFormats_.size()));
  xml.endStart();
  for (const auto& [id, code] : numberFormats_) {
    xml.start("numFmt");
    xml.attribute("numFmtId", id);
    xml.raw(" formatCode=\"");
    xml.raw(code);  // escaped when stored
    xml.raw("\"");
    xml.endEmpty();
  }
  xml.end("numFmts");
}

void StylesPart::writeTable(XmlStream& xml, const char* name, const Table& table) {
  xml.start(name);
  xml.attribute("count", static_cast<std::uint64_t>(table.items.size()));
  xml.endStart();
  // Items are complete markup already, so they are written raw.
  for (const std::string& item : table.items) xml.raw(item);
  xml.end(name);
}

// The one cell style format, that of the Normal style.
void StylesPart::writeCellStyleFormats(XmlStream& xml) const {
  // Every xf refers to this entry through xfId="0".
  xml.raw(
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs>");
}

void StylesPart::writeCellStyles(XmlStream& xml) const {
  xml.raw(
      "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
      "</cellStyles>");
}

void StylesPart::writeDifferentialFormats(XmlStream& xml) const {
  // Zero differential formats are declared.
  xml.raw("<dxfs count=\"0\"/>");
}

void StylesPart::writeTableStyles(XmlStream& xml) const {
  xml.raw(
      "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
      "defaultPivotStyle=\"PivotStyleLight16\"/>");
}

}  // namespace spreadsheet::xlsx
