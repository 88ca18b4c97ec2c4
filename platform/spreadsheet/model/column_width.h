#pragma once
// A column's width as the application keeps it: in characters, each the advance of the widest
// digit of the workbook's default font (7 pixels for the usual 11-point fonts), with 5 pixels
// of cell padding around the text. On screen and paper the application shows
//     pixels = trunc(width × digit + 0.5) + 5        (width ≥ 1)
//     pixels = trunc(width × (digit + 5) + 0.5)      (width < 1)
// Files store the width with the padding included, in whole pixels as the application shows
// them, in 1/256 of a character: .xlsx as characters, BIFF as the count of 1/256. Every reader,
// writer and renderer converts through these functions, so a width comes back from either
// format as it went in.

namespace spreadsheet {

inline constexpr int kDigitPixels = 7;
inline constexpr int kCellPaddingPixels = 5;
// A sheet's base width when it sets none, in whole characters without padding, and the width
// it gives (defaultColumnWidth(8)).
inline constexpr int kDefaultBaseColumnWidth = 8;
inline constexpr double kDefaultColumnWidth = 8.43;

// Whole pixels of a column `characters` wide, for a font whose widest digit is `digitPixels`.
int columnWidthPixels(double characters, int digitPixels = kDigitPixels);

// The width the application shows for a column of whole `pixels` (one character or more), to
// 2 places.
double columnWidthOfPixels(int pixels);

// The width as files store it for a width in characters: its whole pixels with the padding,
// in characters, truncated to 1/256 of a character (so a BIFF file stores it exactly, as
// 256 × the result).
double storedColumnWidth(double characters);

// The width in characters of a stored width, snapped to whole pixels as the application does.
double columnWidthFromStored(double stored);

// The width of the columns without a width of their own in a sheet whose base width (BIFF's
// DEFCOLWIDTH, .xlsx's baseColWidth) is `baseCharacters`: those characters with the padding,
// rounded up to a multiple of 8 pixels.
double defaultColumnWidth(double baseCharacters);

// The base width a file stores for a sheet whose columns are `width` wide by default.
int baseColumnWidth(double width);

}  // namespace spreadsheet
