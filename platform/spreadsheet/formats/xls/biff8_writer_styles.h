#pragma once
// The formatting part of a BIFF8 workbook: FONT, FORMAT, XF, STYLE and PALETTE records built
// from the workbook's style table, and the XF index of every style a sheet uses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet::xls {

// 56 colours at indices 8 to 63, as BIFF8 numbers them.
using Palette = std::array<Rgb, 56>;
const Palette& defaultPalette();

// Every colour the workbook uses gets an exact slot: a default slot that already holds it, or
// a free slot that is redefined. Only beyond 56 distinct colours do colours share the
// nearest slot.
class PaletteBuilder {
 public:
  void use(const Rgb& color);
  Palette build() const;

 private:
  std::vector<Rgb> colors_;
};

// The palette index (8..63) of the slot nearest to `color`.
std::uint16_t paletteIndex(const Palette& palette, const Rgb& color);

class XfTable {
 public:
  // `used[id]` tells which styles need an XF; style 0 always gets the default cell XF (15).
  // Throws platform::Error (1004) when the styles exceed what the format can hold.
  XfTable(const StyleTable& styles, const std::vector<bool>& used);

  std::uint16_t xfOf(StyleId id) const { return xfOfStyle_[id]; }
  const StyleTable& styles() const { return styles_; }
  // FONT, FORMAT, XF, STYLE and PALETTE records, in that order.
  void write(Biff8Buffer& out) const;

 private:
  std::uint16_t fontIndex(const Font& font);
  std::uint16_t formatIndex(const std::string& code);
  enum class XfKind { NormalStyle, OtherStyle, Cell };
  void appendXf(Biff8Buffer& out, const Style& style, std::uint16_t font, std::uint16_t format,
                XfKind kind) const;
  void appendFont(Biff8Buffer& out, const Font& font) const;

  const StyleTable& styles_;
  Palette palette_;
  std::vector<Font> fonts_;  // FONT records in order; the first is written four times
  std::vector<std::pair<std::uint16_t, std::string>> customFormats_;
  std::vector<StyleId> cellXfStyles_;  // the style of each cell XF from index 15 on
  std::vector<std::uint16_t> xfFont_, xfFormat_;
  std::vector<std::uint16_t> xfOfStyle_;
};

}  // namespace spreadsheet::xls
