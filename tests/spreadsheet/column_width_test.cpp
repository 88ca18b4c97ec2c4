#include "platform/spreadsheet/model/column_width.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spreadsheet {
namespace {

// Widths as the application shows them survive the trip through a file's stored width, in
// characters (.xlsx) and in whole 1/256 units (BIFF); narrow columns follow the pixel rule for
// widths under one character, so the file readers and the renderer agree on their pixels.
TEST(ColumnWidth, StoredWidthsComeBackAsShown) {
  struct Case {
    double shown;
    int pixels;
  };
  for (const Case c : {Case{0.5, 6}, Case{0.92, 11}, Case{1, 12}, Case{8.43, 64}, Case{10, 75},
                       Case{12.57, 93}, Case{29.29, 210}, Case{255, 1790}}) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(columnWidthPixels(c.shown), c.pixels);
    // A file stores whole pixels with the padding: pixels / digit characters.
    const double stored =
        c.shown < 1 ? c.pixels / double(kDigitPixels) : storedColumnWidth(c.shown);
    EXPECT_DOUBLE_EQ(columnWidthFromStored(stored), c.shown);
    EXPECT_DOUBLE_EQ(columnWidthFromStored(std::trunc(stored * 256) / 256), c.shown);
  }
  EXPECT_EQ(columnWidthFromStored(0), 0);
  EXPECT_EQ(storedColumnWidth(0), 0);
}

// The stored width is whole 1/256 of a character, so BIFF holds it exactly, for narrow
// columns as for wide ones.
TEST(ColumnWidth, StoredWidthIsWhole256thsOfTheShownPixels) {
  for (const double shown : {0.5, 0.92, 1.0, 8.43, 13.5, 29.29}) {
    SCOPED_TRACE(shown);
    const double units = storedColumnWidth(shown) * 256;
    EXPECT_EQ(units, std::trunc(units));
    EXPECT_EQ(columnWidthPixels(columnWidthFromStored(storedColumnWidth(shown))),
              columnWidthPixels(shown));
  }
}

// A sheet's base width (whole characters) gives its default width rounded up to 8 pixels (so
// bases 12 and 13 both give 13), and the base a file stores for that width gives it back.
TEST(ColumnWidth, DefaultWidthOfABaseWidth) {
  struct Case {
    int base;
    double width;
  };
  for (const Case c :
       {Case{0, 0.43}, Case{8, 8.43}, Case{9, 9.57}, Case{10, 10.71}, Case{12, 13}, Case{13, 13}}) {
    SCOPED_TRACE(c.base);
    EXPECT_DOUBLE_EQ(defaultColumnWidth(c.base), c.width);
    EXPECT_DOUBLE_EQ(defaultColumnWidth(baseColumnWidth(c.width)), c.width);
  }
  EXPECT_DOUBLE_EQ(defaultColumnWidth(kDefaultBaseColumnWidth), kDefaultColumnWidth);
}

}  // namespace
}  // namespace spreadsheet
