#include "platform/spreadsheet/formats/xls/biff8_writer_styles.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/biff_records.h"
#include "platform/spreadsheet/model/standard_palette.h"

namespace spreadsheet::xls {
namespace {

constexpr std::uint16_t kAutomaticFontColor = 0x7FFF;
constexpr std::uint16_t kAutomaticLineColor = 64;  // system window text
constexpr std::uint16_t kWindowBackground = 65;
constexpr std::size_t kStyleXfCount = 15;  // XF 15 is the default cell format
constexpr std::size_t kMaxXfCount = 4050;  // what the spreadsheet application accepts
constexpr std::uint16_t kFirstCustomFormat = 164;
constexpr std::uint8_t kCharsetGb2312 = 134;

// Formats that every reader knows by index, whatever its regional settings.
struct BuiltInFormat {
  const char* code;
  std::uint16_t index;
};
constexpr BuiltInFormat kBuiltInFormats[] = {
    {"General", 0}, {"0", 1},         {"0.00", 2},   {"#,##0", 3},      {"#,##0.00", 4}, {"0%", 9},
    {"0.00%", 10},  {"0.00E+00", 11}, {"# ?/?", 12}, {"# ?\?/?\?", 13}, {"@", 49},
};

// Chinese font names are stored with the GB2312 character set so that the application picks
// the Chinese face; names in plain ASCII (Arial, ...) with the ANSI set.
std::uint8_t charsetOf(const std::string& name) {
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return kCharsetGb2312;
  for (const char* chinese : {"SimSun", "NSimSun", "SimHei", "KaiTi", "FangSong"}) {
    if (name == chinese) return kCharsetGb2312;
  }
  return 0;
}

}  // namespace

const Palette& defaultPalette() {
  return kStandardPalette;
}

void PaletteBuilder::use(const Rgb& color) {
  if (std::find(colors_.begin(), colors_.end(), color) == colors_.end()) colors_.push_back(color);
}

Palette PaletteBuilder::build() const {
  Palette palette = defaultPalette();
  std::array<bool, 56> claimed{};
  std::vector<Rgb> missing;
  for (const Rgb& color : colors_) {
    auto it = std::find(palette.begin(), palette.end(), color);
    if (it != palette.end()) {
      claimed[static_cast<std::size_t>(it - palette.begin())] = true;
    } else {
      missing.push_back(color);
    }
  }
  // Redefine the slots from the end of the palette: its first colours (black, white, the
  // primaries) are the ones other programs expect to find unchanged.
  std::size_t slot = palette.size();
  for (const Rgb& color : missing) {
    while (slot > 0 && claimed[slot - 1]) --slot;
    if (slot == 0) break;  // more than 56 colours: the rest take the nearest slot
    palette[--slot] = color;
  }
  return palette;
}

std::uint16_t paletteIndex(const Palette& palette, const Rgb& color) {
  std::size_t best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = palette[i].r - color.r, dg = palette[i].g - color.g,
               db = palette[i].b - color.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return static_cast<std::uint16_t>(8 + best);
}

XfTable::XfTable(const StyleTable& styles, const std::vector<bool>& used) : styles_(styles) {
  cellXfStyles_.push_back(0);
  for (StyleId id = 1; id < used.size(); ++id) {
    if (used[id]) cellXfStyles_.push_back(id);
  }
  if (kStyleXfCount + cellXfStyles_.size() > kMaxXfCount) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "不同的单元格格式太多，无法保存为 .xls 文件");
  }

  PaletteBuilder colors;
  for (StyleId id : cellXfStyles_) {
    const Style& style = styles.get(id);
    if (style.font.color) colors.use(*style.font.color);
    if (style.fill) colors.use(*style.fill);
    for (const BorderLine* line :
         {&style.borders.left, &style.borders.right, &style.borders.top, &style.borders.bottom}) {
      if (line->style != BorderStyle::None && line->color) colors.use(*line->color);
    }
  }
  palette_ = colors.build();

  fonts_.push_back(styles.defaultStyle().font);
  xfOfStyle_.assign(std::max<std::size_t>(used.size(), 1), 15);
  for (std::size_t i = 0; i < cellXfStyles_.size(); ++i) {
    const Style& style = styles.get(cellXfStyles_[i]);
    xfFont_.push_back(fontIndex(style.font));
    xfFormat_.push_back(formatIndex(style.numberFormat));
    xfOfStyle_[cellXfStyles_[i]] = static_cast<std::uint16_t>(kStyleXfCount + i);
  }
}

std::uint16_t XfTable::fontIndex(const Font& font) {
  auto it = std::find(fonts_.begin(), fonts_.end(), font);
  if (it == fonts_.end()) it = fonts_.insert(fonts_.end(), font);
  const auto position = static_cast<std::uint16_t>(it - fonts_.begin());
  // The first font is written four times (indices 0-3) and index 4 is never used.
  return position == 0 ? 0 : static_cast<std::uint16_t>(position + 4);
}

std::uint16_t XfTable::formatIndex(const std::string& code) {
  for (const BuiltInFormat& format : kBuiltInFormats) {
    if (code == format.code) return format.index;
  }
  for (const auto& [index, custom] : customFormats_) {
    if (custom == code) return index;
  }
  if (utf8ToUtf16(code).size() > 255) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "数字格式过长，无法保存为 .xls 文件：" + code.substr(0, 64));
  }
  const auto index = static_cast<std::uint16_t>(kFirstCustomFormat + customFormats_.size());
  customFormats_.emplace_back(index, code);
  return index;
}

void XfTable::appendFont(Biff8Buffer& out, const Font& font) const {
  const std::size_t start = out.beginRecord(record_type::kFont);
  const double size = std::clamp(font.size, 1.0, 409.0);
  out.u16(static_cast<std::uint16_t>(std::lround(size * 20)));
  out.u16(static_cast<std::uint16_t>((font.bold ? 0x01 : 0) | (font.italic ? 0x02 : 0) |
                                     (font.strikeout ? 0x08 : 0)));
  out.u16(font.color ? paletteIndex(palette_, *font.color) : kAutomaticFontColor);
  out.u16(font.bold ? 700 : 400);
  out.u16(0);  // no super- or subscript
  out.u8(font.underline ? 1 : 0);
  out.u8(0);  // family: not specified
  out.u8(charsetOf(font.name));
  out.u8(0);
  std::u16string name = utf8ToUtf16(font.name);
  if (name.size() > 255) name.resize(255);
  appendShortString(out, name);
  out.endRecord(start);
}

void XfTable::appendXf(Biff8Buffer& out, const Style& style, std::uint16_t font,
                       std::uint16_t format, XfKind kind) const {
  std::uint8_t* p = out.extend(4 + 20);
  putU16(p, record_type::kXf);
  putU16(p + 2, 20);
  p += 4;
  putU16(p, font);
  putU16(p + 2, format);
  // Locked; a style XF has no parent (0xFFF), a cell XF's parent is the Normal style XF 0.
  putU16(p + 4, kind == XfKind::Cell ? 0x0001 : 0xFFF5);
  p[6] = static_cast<std::uint8_t>(static_cast<unsigned>(style.horizontal) |
                                   (style.wrapText ? 0x08 : 0) |
                                   (static_cast<unsigned>(style.vertical) << 4));
  p[7] = 0;  // no rotation
  p[8] = 0;  // no indent
  // Which attribute groups the XF states: a cell XF all of its own, the Normal style XF all
  // (a cleared bit in a style XF means valid), the other style XFs none.
  p[9] = kind == XfKind::Cell ? 0xFC : kind == XfKind::NormalStyle ? 0x00 : 0xF4;

  auto line = [](const BorderLine& border) -> std::uint32_t {
    return static_cast<std::uint32_t>(border.style);
  };
  auto lineColor = [this](const BorderLine& border) -> std::uint32_t {
    if (border.style == BorderStyle::None) return 0;
    return border.color ? paletteIndex(palette_, *border.color) : kAutomaticLineColor;
  };
  const Borders& b = style.borders;
  putU32(p + 10, line(b.left) | line(b.right) << 4 | line(b.top) << 8 | line(b.bottom) << 12 |
                     lineColor(b.left) << 16 | lineColor(b.right) << 23);
  const std::uint32_t pattern = style.fill ? 1 : 0;  // solid
  putU32(p + 14, lineColor(b.top) | lineColor(b.bottom) << 7 | pattern << 26);
  const std::uint16_t fore = style.fill ? paletteIndex(palette_, *style.fill) : kAutomaticLineColor;
  putU16(p + 18, static_cast<std::uint16_t>(fore | kWindowBackground << 7));
}

void XfTable::write(Biff8Buffer& out) const {
  for (int i = 0; i < 4; ++i) appendFont(out, fonts_.front());
  for (std::size_t i = 1; i < fonts_.size(); ++i) appendFont(out, fonts_[i]);

  for (const auto& [index, code] : customFormats_) {
    const std::size_t start = out.beginRecord(record_type::kFormat);
    out.u16(index);
    appendString(out, utf8ToUtf16(code));
    out.endRecord(start);
  }

  const Style& normal = styles_.defaultStyle();
  appendXf(out, normal, 0, xfFormat_.front(), XfKind::NormalStyle);
  for (std::size_t i = 1; i < kStyleXfCount; ++i) appendXf(out, normal, 0, 0, XfKind::OtherStyle);
  for (std::size_t i = 0; i < cellXfStyles_.size(); ++i) {
    appendXf(out, styles_.get(cellXfStyles_[i]), xfFont_[i], xfFormat_[i], XfKind::Cell);
  }

  // The built-in "Normal" style refers to style XF 0.
  const std::uint8_t normalStyle[] = {0x00, 0x80, 0x00, 0xFF};
  out.record(record_type::kStyle, normalStyle, sizeof normalStyle);

  const std::size_t start = out.beginRecord(record_type::kPalette);
  out.u16(static_cast<std::uint16_t>(palette_.size()));
  for (const Rgb& color : palette_) {
    out.u8(color.r);
    out.u8(color.g);
    out.u8(color.b);
    out.u8(0);
  }
  out.endRecord(start);
}

}  // namespace spreadsheet::xls
