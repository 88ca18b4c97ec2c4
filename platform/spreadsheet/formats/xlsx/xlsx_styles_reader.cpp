/*
 * Reads the styles part and, when given, the theme part into the model's StyleTable, and returns
 * the StyleId for each cellXfs position. Both parts are parsed in place. A ColorResolver is built
 * from the indexed palette and the theme colours. The fonts, fills and borders are then read into
 * lists indexed by their position in the file, and each xf picks its parts from those lists by id.
 * Malformed XML throws std::runtime_error. Ids outside a list, unknown names and unreadable values
 * fall back to defaults.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_styles_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/xlsx/builtin_number_formats.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xml_helpers.h"
#include "platform/spreadsheet/model/standard_palette.h"

namespace spreadsheet::xlsx {
namespace {

// The default Office theme, used when a file refers to theme colours without a theme part:
// lt1, dk1, lt2, dk2 (in the order theme indexes use), then accents 1-6, hyperlinks.
constexpr std::array<std::uint32_t, 12> kDefaultTheme{
    0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
    0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72,
};

// Splits 0xRRGGBB into bytes; for example, 0x123456 gives {0x12, 0x34, 0x56}.
Rgb fromHex(std::uint32_t v) {
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v)};
}

std::optional<std::uint32_t> parseHex(std::string_view text) {
  std::uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  // The whole text must be hex: empty text, trailing characters or more than eight digits
  // (overflow) give nullopt.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v & 0xFFFFFF;  // ARGB: the alpha byte is ignored, as the application does
}

// Lightens or darkens by the application's tint rule on the HLS lightness.
Rgb applyTint(Rgb c, double tint) {
  // Skipping the conversion keeps an untinted colour exact, with no rounding drift.
  if (tint == 0) return c;
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // RGB to HLS, with hue as a fraction of a full turn in [0, 1).
  double h = 0, s = 0, l = (mx + mn) / 2;
  if (mx != mn) {
    const double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r) {
      h = (g - b) / d + (g < b ? 6 : 0);
    } else if (mx == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h /= 6;
  }
  // For example, white with tint -0.25 gives lightness 0.75, which becomes grey 191, 191, 191;
  // black with tint 0.4 gives lightness 0.4, which becomes 102.
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  const auto hue = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double R = l, G = l, B = l;
  // A colour with no saturation stays grey at the new lightness.
  if (s != 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    R = hue(p, q, h + 1.0 / 3);
    G = hue(p, q, h);
    B = hue(p, q, h - 1.0 / 3);
  }
  const auto byte = [](double v) {
    // Rounds to the nearest byte, and the clamp keeps results just outside [0, 1] in range.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
  };
  return Rgb{byte(R), byte(G), byte(B)};
}

class ColorResolver {
 public:
  ColorResolver(const pugi::xml_node& styleSheet, const pugi::xml_node& theme) {
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      // Entries 0-7 repeat the first eight standard colours; each index i from 8 up takes standard
      // entry i - 8.
      const Rgb& c = kStandardPalette[i < 8 ? i : i - 8];
      palette_[i] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    std::size_t i = 0;
    forEachElement(child(child(styleSheet, "colors"), "indexedColors"), "rgbColor",
                   [&](const pugi::xml_node& n) {
                     // Entries past 64 are ignored. Because i advances even when an entry's hex
                     // does not parse, that slot keeps its default and later entries stay at their
                     // own positions.
                     if (i >= palette_.size()) return;
                     if (auto v = parseHex(n.attribute("rgb").value())) palette_[i] = *v;
                     ++i;
                   });
    for (std::size_t t = 0; t < kDefaultTheme.size(); ++t) theme_[t] = kDefaultTheme[t];
    // The defaults are set first, so a missing theme part or a missing scheme entry keeps them.
    readTheme(theme);
  }

  // nullopt for "automatic" (no colour, or the system colours 64 and 65).
  std::optional<Rgb> resolve(const pugi::xml_node& color) const {
    if (!color || boolAttribute(color, "auto", false)) return std::nullopt;
    std::optional<Rgb> out;
    // The rgb attribute takes precedence over indexed, and indexed over theme; a colour element
    // with none of the three resolves to nullopt.
    if (auto rgb = color.attribute("rgb")) {
      if (auto v = parseHex(rgb.value())) out = fromHex(*v);
    } else if (auto indexed = color.attribute("indexed")) {
      // An unparsable index becomes 64, which lies outside the palette and so reads as automatic.
      const unsigned i = indexed.as_uint(64);
      if (i < palette_.size()) out = fromHex(palette_[i]);
    } else if (auto theme = color.attribute("theme")) {
      // An unparsable theme index becomes 99, which is out of range, so the colour stays
      // unresolved.
      const unsigned i = theme.as_uint(99);
      if (i < theme_.size()) out = fromHex(theme_[i]);
    }
    // The tint is a fraction from -1 (black) to 1 (white).
    if (out)
      out = applyTint(*out, withinRange(color.attribute("tint").as_double(0), -1, 1).value_or(0));
    return out;
  }

 private:
  void readTheme(const pugi::xml_node& theme) {
    const pugi::xml_node scheme = child(child(theme, "themeElements"), "clrScheme");
    if (!scheme) return;
    // Theme indexes 0-3 are lt1, dk1, lt2, dk2; the scheme lists dk1, lt1, dk2, lt2 first.
    static constexpr std::array<std::string_view, 12> kNames{
        "lt1",     "dk1",     "lt2",     "dk2",     "accent1", "accent2",
        "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const pugi::xml_node entry = child(scheme, kNames[i]);
      // srgbClr is taken before sysClr, whose lastClr holds the colour; an entry with neither
      // keeps its default.
      if (const pugi::xml_node srgb = child(entry, "srgbClr")) {
        if (auto v = parseHex(srgb.attribute("val").value())) theme_[i] = *v;
      } else if (const pugi::xml_node sys = child(entry, "sysClr")) {
        if (auto v = parseHex(sys.attribute("lastClr").value())) theme_[i] = *v;
      }
    }
  }

  // 64 entries, so the system indexes 64 and 65 fall outside and resolve reads them as automatic.
  std::array<std::uint32_t, 64> palette_{};
  std::array<std::uint32_t, 12> theme_{};
};

// A boolean font property: <b/> is on, <b val="0"/> off.
bool flag(const pugi::xml_node& font, std::string_view name) {
  const pugi::xml_node n = child(font, name);
  // A missing element is off; a present element without val is on.
  return n && boolAttribute(n, "val", true);
}

Font readFont(const pugi::xml_node& n, const ColorResolver& colors) {
  Font f;
  if (auto name = child(n, "name")) f.name = decodeXlsxEscapes(name.attribute("val").value());
  // A missing sz reads as -1 and goes through the same range check; a rejected size keeps the
  // Font's default.
  if (auto size = withinRange(child(n, "sz").attribute("val").as_double(-1), kMinFontSizePoints,
                              kMaxFontSizePoints)) {
    f.size = *size;
  }
  f.bold = flag(n, "b");
  f.italic = flag(n, "i");
  // Any val other than "none", including no val at all, counts as underlined.
  if (auto u = child(n, "u")) f.underline = std::string_view(u.attribute("val").value()) != "none";
  f.strikeout = flag(n, "strike");
  const pugi::xml_node color = child(n, "color");
  // Theme colour 1 untinted is the text colour of the Normal style: the automatic colour.
  const bool textColor = std::string_view(color.attribute("theme").value()) == "1" &&
                         color.attribute("tint").as_double(0) == 0;
  // For example, theme="1" with no tint leaves the colour automatic, while theme="1" with
  // tint="0.5" is resolved.
  if (!textColor) f.color = colors.resolve(color);
  return f;
}

std::optional<Rgb> readFill(const pugi::xml_node& n, const ColorResolver& colors) {
  const pugi::xml_node pattern = child(n, "patternFill");
  // Gradients, none, gray125 and the other patterns are all read as no fill, and so is a fill
  // without a patternFill.
  if (std::string_view(pattern.attribute("patternType").value()) != "solid") return std::nullopt;
  // A solid fill without a colour is the application's automatic foreground: black.
  const pugi::xml_node fg = child(pattern, "fgColor");
  // An fgColor that resolves to automatic also becomes black.
  return fg ? colors.resolve(fg).value_or(Rgb{}) : Rgb{};
}

BorderStyle borderStyle(std::string_view name) {
  // Dash-dot and slanted kinds map to the nearest style the model has.
  static const std::map<std::string_view, BorderStyle> kStyles{
      {"thin", BorderStyle::Thin},           {"medium", BorderStyle::Medium},
      {"dashed", BorderStyle::Dashed},       {"dotted", BorderStyle::Dotted},
      {"thick", BorderStyle::Thick},         {"double", BorderStyle::Double},
      {"hair", BorderStyle::Hair},           {"mediumDashed", BorderStyle::Medium},
      {"dashDot", BorderStyle::Dashed},      {"mediumDashDot", BorderStyle::Medium},
      {"dashDotDot", BorderStyle::Dashed},   {"mediumDashDotDot", BorderStyle::Medium},
      {"slantDashDot", BorderStyle::Medium},
  };
  const auto it = kStyles.find(name);
  // An unknown or missing style is None, and readBorders then skips the colour.
  return it == kStyles.end() ? BorderStyle::None : it->second;
}

Borders readBorders(const pugi::xml_node& n, const ColorResolver& colors) {
  const auto line = [&](std::string_view side, std::string_view alternative) {
    pugi::xml_node s = child(n, side);
    if (!s) s = child(n, alternative);  // "start"/"end" in strict files
    BorderLine out;
    out.style = borderStyle(s.attribute("style").value());
    if (out.style != BorderStyle::None) out.color = colors.resolve(child(s, "color"));
    return out;
  };
  // Top and bottom pass their own name as the alternative, so they have no fallback.
  return Borders{line("left", "start"), line("right", "end"), line("top", "top"),
                 line("bottom", "bottom")};
}

HorizontalAlignment horizontal(std::string_view v) {
  if (v == "left") return HorizontalAlignment::Left;
  if (v == "center") return HorizontalAlignment::Center;
  if (v == "right") return HorizontalAlignment::Right;
  if (v == "fill") return HorizontalAlignment::Fill;
  // The distributed kind is read as Justify.
  if (v == "justify" || v == "distributed") return HorizontalAlignment::Justify;
  if (v == "centerContinuous") return HorizontalAlignment::CenterAcross;
  return HorizontalAlignment::General;
}

VerticalAlignment vertical(std::string_view v) {
  if (v == "top") return VerticalAlignment::Top;
  if (v == "center") return VerticalAlignment::Center;
  if (v == "justify" || v == "distributed") return VerticalAlignment::Justify;
  // Bottom is also the default when the attribute is missing or unknown.
  return VerticalAlignment::Bottom;
}

template <typename T, typename Read>
std::vector<T> readList(const pugi::xml_node& parent, std::string_view item, Read read) {
  std::vector<T> out;
  forEachElement(parent, item, [&](const pugi::xml_node& n) { out.push_back(read(n)); });
  return out;
}

void parse(pugi::xml_document& doc, std::string& xml, const char* part) {
  // An empty part leaves the document empty; the reads that follow then fall back to their
  // defaults.
  if (xml.empty()) return;
  // The parse happens inside xml and changes it, and the nodes point into it, so the string must
  // outlive the document; that is why the parameters are non-const references.
  const pugi::xml_parse_result ok = doc.load_buffer_inplace(xml.data(), xml.size());
  if (!ok) throw std::runtime_error(std::string("文件内容已损坏（") + part + " 的 XML 格式错误）");
}

}  // namespace

std::vector<StyleId> readStyles(std::string& stylesXml, std::string& themeXml, StyleTable& table) {
  pugi::xml_document stylesDoc, themeDoc;
  parse(stylesDoc, stylesXml, "styles.xml");
  parse(themeDoc, themeXml, "theme1.xml");
  const pugi::xml_node sheet = child(stylesDoc, "styleSheet");
  const ColorResolver colors(sheet, child(themeDoc, "theme"));

  // When two numFmts share an id, the later one wins.
  std::map<unsigned, std::string> numberFormats;
  forEachElement(child(sheet, "numFmts"), "numFmt", [&](const pugi::xml_node& n) {
    numberFormats[n.attribute("numFmtId").as_uint()] =
        decodeXlsxEscapes(n.attribute("formatCode").value());
  });
  const auto fonts = readList<Font>(child(sheet, "fonts"), "font",
                                    [&](const pugi::xml_node& n) { return readFont(n, colors); });
  const auto fills = readList<std::optional<Rgb>>(
      child(sheet, "fills"), "fill", [&](const pugi::xml_node& n) { return readFill(n, colors); });
  const auto borders =
      readList<Borders>(child(sheet, "borders"), "border",
                        [&](const pugi::xml_node& n) { return readBorders(n, colors); });

  std::vector<StyleId> ids;
  forEachElement(child(sheet, "cellXfs"), "xf", [&](const pugi::xml_node& xf) {
    Style s;
    // A fontId, fillId or borderId past the end of its list keeps the Style default for that part.
    if (const unsigned i = xf.attribute("fontId").as_uint(); i < fonts.size()) s.font = fonts[i];
    if (const unsigned i = xf.attribute("fillId").as_uint(); i < fills.size()) s.fill = fills[i];
    if (const unsigned i = xf.attribute("borderId").as_uint(); i < borders.size()) {
      s.borders = borders[i];
    }
    // A missing numFmtId reads as 0. The file's own formats take precedence over built-in codes,
    // and an id found in neither keeps the default format.
    const unsigned numFmtId = xf.attribute("numFmtId").as_uint();
    if (const auto it = numberFormats.find(numFmtId); it != numberFormats.end()) {
      s.numberFormat = it->second;
    } else if (const auto code = builtinNumberFormat(static_cast<int>(numFmtId))) {
      s.numberFormat = std::string(*code);
    }
    // Without an alignment element, the style keeps the default alignment.
    if (const pugi::xml_node a = child(xf, "alignment")) {
      s.horizontal = horizontal(a.attribute("horizontal").value());
      s.vertical = vertical(a.attribute("vertical").value());
      s.wrapText = boolAttribute(a, "wrapText", false);
    }
    // The first xf becomes the table's default style and maps to id 0 without being interned.
    if (ids.empty()) {
      table.setDefaultStyle(s);
      ids.push_back(0);
    } else {
      ids.push_back(table.intern(s));
    }
  });
  // Without any xf, index 0 still maps to the default style.
  if (ids.empty()) ids.push_back(0);
  return ids;
}

}  // namespace spreadsheet::xlsx
