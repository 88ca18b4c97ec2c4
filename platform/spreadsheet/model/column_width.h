#pragma once
// A column's width as the application keeps it: in characters, each the advance of the widest
// digit of the workbook's default font (7 pixels for the usual 11-point fonts), with 5 pixels
// of cell padding around the text. On screen and paper the application shows
//     pixels = trunc(width × digit + 0.5) + 5        (width ≥ 1)
//     pixels = trunc(width × (digit + 5) + 0.5)      (width < 1)
// Files store the width with the padding included: .xlsx in characters, BIFF in 1/256 of a
// character. Every reader, writer and renderer converts through these functions.

namespace spreadsheet {

inline constexpr int kDigitPixels = 7;
inline constexpr int kCellPaddingPixels = 5;

// Whole pixels of a column `characters` wide, for a font whose widest digit is `digitPixels`.
int columnWidthPixels(double characters, int digitPixels = kDigitPixels);

// The width the application shows for a column of whole `pixels` (one character or more), to
// 2 places.
double columnWidthOfPixels(int pixels);

// The width as files store it (padding included) for a width in characters.
double storedColumnWidth(double characters);

// The width in characters of a stored width, snapped to whole pixels as the application does.
double columnWidthFromStored(double stored);

}  // namespace spreadsheet
