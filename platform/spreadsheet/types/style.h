#pragma once
// Cell formats and the workbook-wide table that deduplicates them. Style id 0 is the
// workbook's default format.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace spreadsheet {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  // The spreadsheet application's colour number: R + 256·G + 65536·B.
  static Rgb fromColorNumber(long value) {
    return Rgb{static_cast<std::uint8_t>(value & 0xFF),
               static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>((value >> 16) & 0xFF)};
  }
  long colorNumber() const { return r + 256L * g + 65536L * b; }
  bool operator==(const Rgb&) const = default;
};

// The default font of every workbook the program writes.
inline constexpr const char* kDefaultFontName = "宋体";
inline constexpr double kDefaultFontSize = 11.0;

struct Font {
  std::string name = kDefaultFontName;
  double size = kDefaultFontSize;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  std::optional<Rgb> color;  // nullopt: automatic (black)
  bool operator==(const Font&) const = default;
};

// Line styles with the numbering of BIFF8 (0 none, 1 thin, 2 medium, ...).
enum class BorderStyle : std::uint8_t {
  None = 0,
  Thin = 1,
  Medium = 2,
  Dashed = 3,
  Dotted = 4,
  Thick = 5,
  Double = 6,
  Hair = 7,
};

struct BorderLine {
  BorderStyle style = BorderStyle::None;
  std::optional<Rgb> color;  // nullopt: automatic (black)
  bool operator==(const BorderLine&) const = default;
};

struct Borders {
  BorderLine left, right, top, bottom;
  bool operator==(const Borders&) const = default;
};

enum class HorizontalAlignment : std::uint8_t {
  General = 0,
  Left = 1,
  Center = 2,
  Right = 3,
  Fill = 4,
  Justify = 5,
  CenterAcross = 6,
};
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Justify = 3 };

struct Style {
  Font font;
  std::optional<Rgb> fill;  // solid fill colour; nullopt: no fill
  Borders borders;
  HorizontalAlignment horizontal = HorizontalAlignment::General;
  VerticalAlignment vertical = VerticalAlignment::Bottom;
  bool wrapText = false;
  std::string numberFormat = "General";  // "General", "@", "0", "0.00", or any format code
  bool operator==(const Style&) const = default;
};

using StyleId = std::uint32_t;

class StyleTable {
 public:
  StyleTable();
  // The id of an equal style, adding it when new.
  StyleId intern(const Style& style);
  const Style& get(StyleId id) const { return styles_.at(id); }
  std::size_t size() const { return styles_.size(); }
  const Style& defaultStyle() const { return styles_.front(); }
  // Replaces the default style (id 0), e.g. a read workbook's "Normal" format.
  void setDefaultStyle(const Style& style);

 private:
  std::vector<Style> styles_;
  std::unordered_multimap<std::size_t, StyleId> index_;
};

std::size_t hashStyle(const Style& style);

}  // namespace spreadsheet
