/*
 * Converts column widths between characters, whole pixels and the 1/256-character form files
 * store, using the header's rounding, so a width survives the round trip: 8.43 becomes 9.140625
 * stored and then 8.43 again.
 */
#include "platform/spreadsheet/model/column_width.h"

#include <cmath>

namespace spreadsheet {

int columnWidthPixels(double characters, int digitPixels) {
  if (characters <= 0) return 0;
  if (characters < 1) {
    // Below one character the padding shrinks with the width: 0.5 gives trunc(0.5 × 12 + 0.5) = 6
    // pixels.
    return static_cast<int>(characters * (digitPixels + kCellPaddingPixels) + 0.5);
  }
  // For 8.43 characters: trunc(59.01 + 0.5) + 5 = 64 pixels.
  return static_cast<int>(characters * digitPixels + 0.5) + kCellPaddingPixels;
}

double columnWidthOfPixels(int pixels) {
  // For 64 pixels: (64 − 5) × 100 / 7 = 842.86, rounded to 843 hundredths, gives 8.43.
  return std::trunc((pixels - kCellPaddingPixels) * 100.0 / kDigitPixels + 0.5) / 100;
}

double storedColumnWidth(double characters) {
  if (characters <= 0) return 0;
  return std::trunc(columnWidthPixels(characters) * 256.0 / kDigitPixels) / 256;
}

double columnWidthFromStored(double stored) {
  if (stored <= 0) return 0;
  // Whole pixels, rounding as the application does (the 128/256 of a digit, truncated).
  const double pixels =
      std::trunc((256 * stored + std::trunc(128.0 / kDigitPixels)) / 256 * kDigitPixels);
  constexpr int kOneCharacter = kDigitPixels + kCellPaddingPixels;
  // A width of one character or less scales against 12 pixels per character, matching the second
  // branch of columnWidthPixels.
  if (pixels <= kOneCharacter) return std::trunc(pixels / kOneCharacter * 100 + 0.5) / 100;
  return columnWidthOfPixels(static_cast<int>(pixels));
}

double defaultColumnWidth(double baseCharacters) {
  constexpr int kPixelStep = 8;
  const int pixels = static_cast<int>(baseCharacters * kDigitPixels + 0.5) + kCellPaddingPixels;
  // For base 8: 56 + 5 = 61 pixels, rounded up to 64, gives 8.43.
  return columnWidthOfPixels((pixels + kPixelStep - 1) / kPixelStep * kPixelStep);
}

int baseColumnWidth(double width) {
  // Each base's default width lies a little over it (8.43 for 8): the base whose default
  // width is nearest.
  constexpr double kRoundedUpPart = kDefaultColumnWidth - kDefaultBaseColumnWidth;
  // For 8.43: 8.43 − 0.43 rounds to 8.
  return static_cast<int>(std::lround(width - kRoundedUpPart));
}

}  // namespace spreadsheet
