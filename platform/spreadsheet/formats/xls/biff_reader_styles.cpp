/*
 * Reduces BIFF5 and BIFF8 XF records to one BiffXf form and resolves each into a model Style from
 * its font, palette colours, borders, alignment and number format. BiffStyles only stores what the
 * reader adds. styleOf reads fonts_, formats_ and palette_ when internAll runs, so the result
 * reflects everything added before that call.
 */
#include "platform/spreadsheet/formats/xls/biff_reader_styles.h"

#include "platform/spreadsheet/model/standard_palette.h"

namespace spreadsheet::xls::reading {
namespace {

// BIFF5 differs from BIFF8 in one entry (index 39).
constexpr Rgb kBiff5Colour39{227, 227, 227};

// Line styles beyond the model's eight map to the nearest of them.
BorderStyle borderStyle(std::uint8_t biff) {
  // BIFF8 styles 8 to 10, 12 and 13 fall to Dashed. BIFF5's three-bit fields reach only the cases
  // 0 to 7.
  switch (biff) {
    case 0:
      return BorderStyle::None;
    case 1:
      return BorderStyle::Thin;
    case 2:
      return BorderStyle::Medium;
    case 3:
      return BorderStyle::Dashed;
    case 4:
      return BorderStyle::Dotted;
    case 5:
      return BorderStyle::Thick;
    case 6:
      return BorderStyle::Double;
    case 7:
      return BorderStyle::Hair;
    case 11:
      return BorderStyle::Dotted;  // dash-dot-dot
    default:
      return BorderStyle::Dashed;  // medium dashed and the dash-dot family
  }
}

HorizontalAlignment horizontal(std::uint8_t biff) {
  // Values 0 to 6 are cast straight to the model's enumeration, so its first seven alignments must
  // be numbered as BIFF numbers them. The field has three bits, so only 7 reaches Justify.
  if (biff <= 6) return static_cast<HorizontalAlignment>(biff);
  return HorizontalAlignment::Justify;  // distributed
}

VerticalAlignment vertical(std::uint8_t biff) {
  // Likewise, 0 to 3 are cast and 4 to 7 become Justify.
  if (biff <= 3) return static_cast<VerticalAlignment>(biff);
  return VerticalAlignment::Justify;  // distributed
}

// The first seven bytes, laid out alike in BIFF5 and BIFF8: font, format, style flag and
// alignment.
BiffXf parseXfStart(const std::uint8_t* d) {
  // For d[6] = 0x29 this gives horizontal 1, wrap set and vertical 2. Bit 2 of the word at offset
  // 4 marks a style XF, and internAll takes XF 15 as the default only when that bit is clear.
  BiffXf xf;
  xf.font = le16(d);
  xf.format = le16(d + 2);
  xf.isStyle = le16(d + 4) & 0x0004;
  xf.horizontal = d[6] & 0x07;
  xf.wrap = d[6] & 0x08;
  xf.vertical = (d[6] >> 4) & 0x07;
  return xf;
}

}  // namespace

BiffXf parseXfBiff8(const Record& record) {
  requireLength(record, 20);
  const std::uint8_t* d = record.data.data();
  BiffXf xf = parseXfStart(d);
  // Word one holds the four line styles as nibbles and the left and right colours as 7-bit indexes
  // at bits 16 and 23. Word two holds the top and bottom colours at bits 0 and 7 and a six-bit
  // pattern at bit 26, so pattern is 0 to 63.
  const std::uint32_t border1 = le32(d + 10);
  const std::uint32_t border2 = le32(d + 14);
  const std::uint16_t fill = le16(d + 18);
  xf.borderStyle = {static_cast<std::uint8_t>(border1 & 0x0F),
                    static_cast<std::uint8_t>((border1 >> 4) & 0x0F),
                    static_cast<std::uint8_t>((border1 >> 8) & 0x0F),
                    static_cast<std::uint8_t>((border1 >> 12) & 0x0F)};
  xf.borderColor = {static_cast<std::uint8_t>((border1 >> 16) & 0x7F),
                    static_cast<std::uint8_t>((border1 >> 23) & 0x7F),
                    static_cast<std::uint8_t>(border2 & 0x7F),
                    static_cast<std::uint8_t>((border2 >> 7) & 0x7F)};
  xf.pattern = static_cast<std::uint8_t>(border2 >> 26);
  xf.patternColor = fill & 0x7F;
  xf.backgroundColor = (fill >> 7) & 0x7F;
  return xf;
}

BiffXf parseXfBiff5(const Record& record) {
  requireLength(record, 16);
  const std::uint8_t* d = record.data.data();
  BiffXf xf = parseXfStart(d);
  // Here the three-bit border styles are split over both words. They are reordered into left,
  // right, top, bottom, the BIFF8 order styleOf expects.
  const std::uint32_t fillAndBottom = le32(d + 8);
  const std::uint32_t otherBorders = le32(d + 12);
  xf.patternColor = fillAndBottom & 0x7F;
  xf.backgroundColor = (fillAndBottom >> 7) & 0x7F;
  xf.pattern = (fillAndBottom >> 16) & 0x3F;
  xf.borderStyle = {static_cast<std::uint8_t>((otherBorders >> 3) & 0x07),
                    static_cast<std::uint8_t>((otherBorders >> 6) & 0x07),
                    static_cast<std::uint8_t>(otherBorders & 0x07),
                    static_cast<std::uint8_t>((fillAndBottom >> 22) & 0x07)};
  xf.borderColor = {static_cast<std::uint8_t>((otherBorders >> 16) & 0x7F),
                    static_cast<std::uint8_t>((otherBorders >> 23) & 0x7F),
                    static_cast<std::uint8_t>((otherBorders >> 9) & 0x7F),
                    static_cast<std::uint8_t>((fillAndBottom >> 25) & 0x7F)};
  return xf;
}

std::string builtinNumberFormat(std::uint16_t id) {
  // Ids 0, 23 to 36 and any above 49 have no case and give "General".
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 5:
      return "\"$\"#,##0_);(\"$\"#,##0)";
    case 6:
      return "\"$\"#,##0_);[Red](\"$\"#,##0)";
    case 7:
      return "\"$\"#,##0.00_);(\"$\"#,##0.00)";
    case 8:
      return "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 12:
      return "# ?/?";
    case 13:
      return "# ?"
             "?/?"
             "?";
    case 14:
      return "m/d/yy";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "m/d/yy h:mm";
    case 37:
      return "#,##0_);(#,##0)";
    case 38:
      return "#,##0_);[Red](#,##0)";
    case 39:
      return "#,##0.00_);(#,##0.00)";
    case 40:
      return "#,##0.00_);[Red](#,##0.00)";
    case 41:
      return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
    case 42:
      return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
    case 43:
      return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?"
             "?_);_(@_)";
    case 44:
      return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?"
             "?_);_(@_)";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mm:ss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return "General";
  }
}

BiffStyles::BiffStyles(bool biff8) {
  // Indexes 0 to 7 repeat the first eight colours.
  for (int i = 0; i < 8; ++i) palette_[i] = kStandardPalette[i];
  // Entries 8 to 63 take the standard palette's first 56 colours. The exception is a BIFF5
  // workbook's index 39 (i = 31).
  for (int i = 0; i < 56; ++i) {
    palette_[i + 8] = (!biff8 && i + 8 == 39) ? kBiff5Colour39 : kStandardPalette[i];
  }
}

void BiffStyles::setPalette(const Record& record) {
  requireLength(record, 2);
  const std::size_t count = le16(record.data.data());
  // Count 3, for example, needs 14 bytes and sets indexes 8, 9 and 10, leaving the others as they
  // were. The fourth byte of each entry is not read.
  if (count > 56 || record.data.size() < 2 + 4 * count) failDamaged("调色板记录长度无效");
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = record.data.data() + 2 + 4 * i;
    palette_[8 + i] = Rgb{p[0], p[1], p[2]};
  }
}

std::optional<Rgb> BiffStyles::colour(std::uint16_t index) const {
  if (index < palette_.size()) return palette_[index];
  return std::nullopt;  // system colours (64 window text, 65 background, 0x7FFF automatic)
}

Style BiffStyles::styleOf(const BiffXf& xf) const {
  Style style;
  // Font index 4 does not exist: the fourth FONT record has index 5.
  const std::size_t fontIndex = xf.font >= 4 ? xf.font - 1u : xf.font;
  // After the shift, font 6 reads fonts_[5]. An index past the fonts read leaves the Style's own
  // default font.
  if (fontIndex < fonts_.size()) {
    style.font = fonts_[fontIndex].font;
    style.font.color = colour(fonts_[fontIndex].colorIndex);
  }
  // Pattern 0 leaves no fill. Any other pattern takes the pattern colour, and the background
  // colour is never used.
  if (xf.pattern != 0) {
    // Shaded patterns show mostly their pattern colour; the model keeps one fill colour.
    style.fill = colour(xf.patternColor);
    if (!style.fill && xf.patternColor == 64) style.fill = Rgb{0, 0, 0};
  }
  BorderLine* lines[4] = {&style.borders.left, &style.borders.right, &style.borders.top,
                          &style.borders.bottom};
  for (int i = 0; i < 4; ++i) {
    lines[i]->style = borderStyle(xf.borderStyle[i]);
    // A border colour is looked up only for a line that is drawn, so a None line keeps no colour.
    if (lines[i]->style != BorderStyle::None) {
      lines[i]->color = colour(xf.borderColor[i]);
    }
  }
  style.horizontal = horizontal(xf.horizontal);
  style.vertical = vertical(xf.vertical);
  style.wrapText = xf.wrap;
  auto format = formats_.find(xf.format);
  // A FORMAT record's code overrides a built-in id. An id known to neither becomes "General".
  style.numberFormat = format != formats_.end() ? format->second : builtinNumberFormat(xf.format);
  return style;
}

// XF 15 serves as the default only when it exists and is a cell XF; otherwise XF 0 does. With no
// XFs, no default is set and the result is empty. The default is set before any XF is interned.
std::vector<StyleId> BiffStyles::internAll(StyleTable& table) const {
  // Cells without a record of their own look like the default cell format, XF 15.
  if (xfs_.size() > 15 && !xfs_[15].isStyle) {
    table.setDefaultStyle(styleOf(xfs_[15]));
  } else if (!xfs_.empty()) {
    table.setDefaultStyle(styleOf(xfs_.front()));
  }
  std::vector<StyleId> ids;
  ids.reserve(xfs_.size());
  // Element i holds the style id of XF index i, in record order.
  for (const BiffXf& xf : xfs_) ids.push_back(table.intern(styleOf(xf)));
  return ids;
}

}  // namespace spreadsheet::xls::reading
