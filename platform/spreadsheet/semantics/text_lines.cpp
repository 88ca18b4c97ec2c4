#include "platform/spreadsheet/semantics/text_lines.h"

#include <algorithm>
#include <string>

#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/utf8.h"
#include "platform/spreadsheet/semantics/display_columns.h"
#include "platform/spreadsheet/semantics/font_advances.h"

namespace sheetapp {
namespace {

constexpr double kTolerance = 1e-6;

struct Glyph {
  std::size_t begin, end;  // bytes of the text
  char32_t c;
  double advance;
};

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

bool isDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// Characters a line may not start with.
bool closes(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.;:?!)]}%'\"，。、；：？！）］｝」』》〉】〕”’…·％";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Characters a line may not end with.
bool opens(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（［｛「『《〈【〔“‘$¥￥";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may break between `before` and `after`.
bool mayBreakBetween(char32_t before, char32_t after) {
  if (isSpace(after)) return false;
  if (isSpace(before)) return true;
  if (closes(after) || opens(before)) return false;
  if (before == '/' || before == '-') return !isDigit(after);
  return displayColumns(before) == 2 || displayColumns(after) == 2;
}

// The line of glyphs [first, last), its width without the spaces at its end.
TextLine lineOf(std::string_view text, const std::vector<Glyph>& glyphs, std::size_t first,
                std::size_t last) {
  TextLine line;
  if (last == first) return line;
  line.text =
      std::string(text.substr(glyphs[first].begin, glyphs[last - 1].end - glyphs[first].begin));
  double running = 0;
  for (std::size_t k = first; k < last; ++k) {
    running += glyphs[k].advance;
    if (!isSpace(glyphs[k].c)) line.width = running;
  }
  return line;
}

// Breaks one line of the text (no line breaks in it) and appends its lines.
void wrapLine(std::string_view text, const spreadsheet::Font& font, double width,
              std::vector<TextLine>& out) {
  std::vector<Glyph> glyphs;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t begin = offset;
    const char32_t c = spreadsheet::nextCodePoint(text, offset);
    glyphs.push_back({begin, offset, c, characterAdvance(c, font)});
  }
  const std::size_t count = glyphs.size();
  std::size_t start = 0;
  while (true) {
    // The glyphs that fit, and the last place before them where the line may break.
    std::size_t lastBreak = start, next = start;
    double running = 0;
    for (; next < count; ++next) {
      if (next > start && mayBreakBetween(glyphs[next - 1].c, glyphs[next].c)) lastBreak = next;
      running += glyphs[next].advance;
      if (!isSpace(glyphs[next].c) && running > width + kTolerance) break;
    }
    std::size_t end = count;
    if (next < count) {
      // A piece longer than the whole line breaks between characters, one at least a line.
      end = lastBreak > start ? lastBreak : std::max(next, start + 1);
    }
    std::size_t kept = end;
    if (end < count) {
      while (kept > start && isSpace(glyphs[kept - 1].c)) --kept;
    }
    out.push_back(lineOf(text, glyphs, start, kept));
    if (end == count) return;
    start = end;
  }
}

}  // namespace

double textWidth(std::string_view utf8, const spreadsheet::Font& font) {
  double width = 0;
  for (std::size_t offset = 0; offset < utf8.size();) {
    width += characterAdvance(spreadsheet::nextCodePoint(utf8, offset), font);
  }
  return width;
}

std::vector<TextLine> wrapText(std::string_view utf8, const spreadsheet::Font& font, double width) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= utf8.size(); ++i) {
    if (i < utf8.size() && utf8[i] != '\n') continue;
    std::string_view line = utf8.substr(start, i - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      lines.push_back({});
    } else {
      wrapLine(line, font, width, lines);
    }
    start = i + 1;
  }
  return lines;
}

double cellTextWidth(double characters, int digitPixels) {
  const double points = spreadsheet::columnWidthPixels(characters, digitPixels) * 0.75;
  return std::max(0.0, points - 2 * kCellTextPadding);
}

}  // namespace sheetapp
