#pragma once
// The formats of a BIFF workbook: FONT, FORMAT, XF and PALETTE records, resolved into the
// workbook's style table once per XF.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/types/style.h"

namespace spreadsheet::xls::reading {

struct BiffFont {
  Font font;
  std::uint16_t colorIndex = 0x7FFF;
};

// One XF record, both layouts reduced to the fields the program keeps.
struct BiffXf {
  std::uint16_t font = 0;
  std::uint16_t format = 0;
  bool isStyle = false;
  std::uint8_t horizontal = 0;
  std::uint8_t vertical = 2;
  bool wrap = false;
  std::array<std::uint8_t, 4> borderStyle{};  // left, right, top, bottom (BIFF8 numbering)
  std::array<std::uint8_t, 4> borderColor{};  // palette indexes
  std::uint8_t pattern = 0;                   // 0 none, 1 solid, 2.. shaded patterns
  std::uint8_t patternColor = 64;
  std::uint8_t backgroundColor = 65;
};

BiffXf parseXfBiff8(const Record& record);
BiffXf parseXfBiff5(const Record& record);

// The format text of a built-in number format id ("General" for unknown ids).
std::string builtinNumberFormat(std::uint16_t id);

class BiffStyles {
 public:
  explicit BiffStyles(bool biff8);

  void addFont(BiffFont font) { fonts_.push_back(std::move(font)); }
  void addFormat(std::uint16_t id, std::string code) { formats_[id] = std::move(code); }
  void addXf(const BiffXf& xf) { xfs_.push_back(xf); }
  // A PALETTE record: colours for the indexes 8, 9, ...
  void setPalette(const Record& record);

  // Interns every XF into `table` (the default XF becomes style 0) and returns the style id
  // of each XF index.
  std::vector<StyleId> internAll(StyleTable& table) const;

 private:
  Style styleOf(const BiffXf& xf) const;
  std::optional<Rgb> colour(std::uint16_t index) const;

  std::vector<BiffFont> fonts_;
  std::map<std::uint16_t, std::string> formats_;
  std::vector<BiffXf> xfs_;
  std::array<Rgb, 64> palette_{};
};

}  // namespace spreadsheet::xls::reading
