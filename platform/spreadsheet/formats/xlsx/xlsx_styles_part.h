#pragma once
// The cell formats of the workbook (xl/styles.xml): one cell format (xf) for each style the
// sheets use, with the fonts, fills, borders and number formats they refer to, each stored
// once. The default style is xf 0, its font font 0.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/types/style.h"

namespace spreadsheet::xlsx {

class XmlStream;

class StylesPart {
 public:
  explicit StylesPart(const StyleTable& styles);
  const StyleTable& table() const { return styles_; }

  // The index of the style's cell format, made when first asked for; an unknown id is the
  // default style's.
  std::uint32_t xfIndex(StyleId id) {
    if (id >= xfOfStyle_.size()) id = 0;
    const std::uint32_t xf = xfOfStyle_[id];
    return xf != kNotMade ? xf : make(id);
  }

  std::uint64_t sizeBound() const;
  void write(XmlStream& xml) const;

 private:
  static constexpr std::uint32_t kNotMade = UINT32_MAX;

  // Elements stored once, by their markup.
  struct Table {
    std::vector<std::string> items;
    std::unordered_map<std::string, std::uint32_t> index;
    std::uint32_t add(std::string markup);
  };

  std::uint32_t make(StyleId id);
  std::uint32_t numberFormatId(const std::string& code);

  void writeNumberFormats(XmlStream& xml) const;
  static void writeTable(XmlStream& xml, const char* name, const Table& table);
  void writeCellStyleFormats(XmlStream& xml) const;
  void writeCellStyles(XmlStream& xml) const;
  void writeDifferentialFormats(XmlStream& xml) const;
  void writeTableStyles(XmlStream& xml) const;

  const StyleTable& styles_;
  std::vector<std::uint32_t> xfOfStyle_;
  Table fonts_, fills_, borders_, xfs_;
  std::vector<std::pair<std::uint32_t, std::string>> numberFormats_;  // id, stored code
  std::unordered_map<std::string, std::uint32_t> numberFormatIds_;
};

}  // namespace spreadsheet::xlsx
