#pragma once
// Sizes read from a file, checked against what a workbook can hold before any arithmetic:
// a damaged or hostile file may say 1e300, NaN or 2^31 where a width or a count belongs.
// A number outside its range is left out, so the default stands.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace spreadsheet {

inline constexpr double kMaxColumnWidthChars = 255;
inline constexpr double kMaxRowHeightPoints = 409.5;
inline constexpr double kMinFontSizePoints = 1;
inline constexpr double kMaxFontSizePoints = 409;
inline constexpr double kMaxMarginInches = 49;
inline constexpr int kMinZoomPercent = 10;
inline constexpr int kMaxZoomPercent = 400;
inline constexpr int kMaxFitToPages = 32767;
inline constexpr int kMaxPaperSize = 255;
inline constexpr std::size_t kMaxManualPageBreaks = 1026;  // a sheet's, in either direction

// `value` when it is finite and within [low, high].
inline std::optional<double> withinRange(double value, double low, double high) {
  if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
  return value;
}

// `value` as an int when it is within [low, high].
inline std::optional<int> intWithin(long long value, int low, int high) {
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

// The leading decimal digits of `text` as browsers read an HTML number ("3px" is 3),
// saturated at `ceiling`; nullopt when it starts with no digit.
inline std::optional<long long> leadingNumber(std::string_view text, long long ceiling) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > ceiling) return ceiling;
  }
  return value;
}

}  // namespace spreadsheet
