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

}  // namespace
}  // namespace spreadsheet
