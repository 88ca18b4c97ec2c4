#include "platform/spreadsheet/model/column_width.h"

#include <cmath>

namespace spreadsheet {

int columnWidthPixels(double characters, int digitPixels) {
  if (characters <= 0) return 0;
  if (characters < 1) {
    return static_cast<int>(characters * (digitPixels + kCellPaddingPixels) + 0.5);
  }
  return static_cast<int>(characters * digitPixels + 0.5) + kCellPaddingPixels;
}

double columnWidthOfPixels(int pixels) {
  return std::trunc((pixels - kCellPaddingPixels) * 100.0 / kDigitPixels + 0.5) / 100;
}

double storedColumnWidth(double characters) {
  if (characters <= 0) return 0;
  return (characters * kDigitPixels + kCellPaddingPixels) / kDigitPixels;
}

double columnWidthFromStored(double stored) {
  if (stored <= 0) return 0;
  // Whole pixels, rounding as the application does (the 128/256 of a digit, truncated).
  const double pixels =
      std::trunc((256 * stored + std::trunc(128.0 / kDigitPixels)) / 256 * kDigitPixels);
  constexpr int kOneCharacter = kDigitPixels + kCellPaddingPixels;
  if (pixels <= kOneCharacter) return std::trunc(pixels / kOneCharacter * 100 + 0.5) / 100;
  return columnWidthOfPixels(static_cast<int>(pixels));
}

}  // namespace spreadsheet
