/*
 * Turns the program's styles into libxlsxwriter formats. FormatCache::get builds a format for a
 * StyleId on first use from the style's font, solid fill, borders, alignment, wrapping and number
 * format, then keeps the pointer, so each style adds one format to the workbook. The cache holds
 * the workbook pointer and a reference to the StyleTable, so both must outlive it.
 * applyDefaultFont changes the workbook's first format instead of adding a new one.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_format_cache.h"

#include "platform/spreadsheet/formats/xlsx/builtin_number_formats.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"

namespace spreadsheet::xlsx {
namespace {

lxw_color_t toLxw(Rgb c) {
  // Packs the channels as 0xRRGGBB; r=255, g=128, b=0 gives 0xFF8000.
  const lxw_color_t rgb = (lxw_color_t(c.r) << 16) | (lxw_color_t(c.g) << 8) | c.b;
  // libxlsxwriter reads 0 as "no colour"; black has its own constant.
  return rgb == 0 ? LXW_COLOR_BLACK : rgb;
}

// Font names and format codes read from damaged files may hold characters XML cannot.
std::string storedText(const std::string& text) {
  return needsXlsxEscape(text) ? escapeXlsxText(text) : text;
}

void setFont(lxw_format* f, const Font& font) {
  format_set_font_name(f, storedText(font.name).c_str());
  format_set_font_size(f, font.size);
  if (font.bold) format_set_bold(f);
  if (font.italic) format_set_italic(f);
  if (font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
  if (font.strikeout) format_set_font_strikeout(f);
  if (font.color) format_set_font_color(f, toLxw(*font.color));
}

uint8_t horizontal(HorizontalAlignment a) {
  switch (a) {
    case HorizontalAlignment::General:
      return LXW_ALIGN_NONE;
    case HorizontalAlignment::Left:
      return LXW_ALIGN_LEFT;
    case HorizontalAlignment::Center:
      return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right:
      return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::Fill:
      return LXW_ALIGN_FILL;
    case HorizontalAlignment::Justify:
      return LXW_ALIGN_JUSTIFY;
    case HorizontalAlignment::CenterAcross:
      return LXW_ALIGN_CENTER_ACROSS;
  }
  // Reached only for a value outside the named cases.
  return LXW_ALIGN_NONE;
}

uint8_t vertical(VerticalAlignment a) {
  switch (a) {
    case VerticalAlignment::Top:
      return LXW_ALIGN_VERTICAL_TOP;
    case VerticalAlignment::Center:
      return LXW_ALIGN_VERTICAL_CENTER;
    case VerticalAlignment::Justify:
      return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VerticalAlignment::Bottom:
      return LXW_ALIGN_NONE;  // the file's default
  }
  return LXW_ALIGN_NONE;
}

// BorderStyle uses the same numbering as libxlsxwriter's LXW_BORDER_* (BIFF8's).
void setBorders(lxw_format* f, const Borders& b) {
  const auto side = [f](const BorderLine& line, void (*setStyle)(lxw_format*, uint8_t),
                        void (*setColor)(lxw_format*, lxw_color_t)) {
    // A side with no line is left unset, and so is its colour, even when one is given.
    if (line.style == BorderStyle::None) return;
    setStyle(f, static_cast<uint8_t>(line.style));
    if (line.color) setColor(f, toLxw(*line.color));
  };
  side(b.left, format_set_left, format_set_left_color);
  side(b.right, format_set_right, format_set_right_color);
  side(b.top, format_set_top, format_set_top_color);
  side(b.bottom, format_set_bottom, format_set_bottom_color);
}

void setNumberFormat(lxw_format* f, const std::string& code) {
  // Empty and "General" leave the format's default number format unchanged.
  if (code.empty() || code == "General") return;
  // Codes that every installation shows alike are stored by built-in id, with no custom format;
  // any other code is stored as text.
  if (const auto id = portableBuiltinId(code)) {
    format_set_num_format_index(f, static_cast<uint8_t>(*id));
  } else {
    format_set_num_format(f, storedText(code).c_str());
  }
}

}  // namespace

FormatCache::FormatCache(lxw_workbook* book, const StyleTable& styles)
    : book_(book), styles_(styles), formats_(styles.size(), nullptr) {}

lxw_format* FormatCache::get(StyleId id) {
  // An id beyond the table falls back to style 0 and shares its cached format.
  if (id >= formats_.size()) id = 0;
  if (formats_[id]) return formats_[id];
  const Style& s = styles_.get(id);
  lxw_format* f = workbook_add_format(book_);
  setFont(f, s.font);
  // A fill colour becomes a solid pattern that has this colour as its background.
  if (s.fill) {
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, toLxw(*s.fill));
  }
  setBorders(f, s.borders);
  // LXW_ALIGN_NONE is 0, so General horizontal and Bottom vertical alignment add nothing.
  if (const uint8_t h = horizontal(s.horizontal)) format_set_align(f, h);
  // format_set_align takes horizontal and vertical values alike and keeps them apart, so this
  // second call adds to the first call rather than replacing it.
  if (const uint8_t v = vertical(s.vertical)) format_set_align(f, v);
  if (s.wrapText) format_set_text_wrap(f);
  setNumberFormat(f, s.numberFormat);
  formats_[id] = f;
  return f;
}

void applyDefaultFont(lxw_workbook* book, const Font& font) {
  // The first format of a new workbook is its cell style "Normal" (xf 0). Fonts are only
  // collected when the file is closed, so changing it here reaches fonts[0] of styles.xml.
  lxw_format* normal = STAILQ_FIRST(book->formats);
  // A workbook without any format yet is left as it is.
  if (!normal) return;
  format_set_font_name(normal, storedText(font.name).c_str());
  format_set_font_size(normal, font.size);
}

}  // namespace spreadsheet::xlsx
