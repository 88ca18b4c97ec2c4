// Copying one exported row into the merged sheet.

#include "steps/precount/precount_merge.h"

#include <gtest/gtest.h>

#include "platform/shell/drive_map.h"

namespace steps {
namespace {

using spreadsheet::CellValue;

TEST(PrecountMerge, DataRowKeepsEveryValueAsExportedAndTheItemNumberAsTrimmedText) {
  platform::DriveMap drives;
  sheetapp::Application excel(drives);
  auto source = excel.Workbooks().Add().Sheets(1);
  auto merged = excel.Workbooks().Add().Sheets(1);
  // Texts that look like numbers, as an export holds them in text cells.
  source.Range("B2:D2").NumberFormat("@");
  source.Cells(2, 1).Value(7);
  source.Cells(2, 2).Value(" 00123 ");
  source.Cells(2, 3).Value("0012");
  source.Cells(2, 4).Value("1,000");
  source.Cells(2, 6).Value(3.5);
  source.Cells(2, 7).Value(true);

  // Past the rows that take the export's formats: the merged cells keep the General format,
  // where a typed entry would turn "0012" into 12.
  复制数据行(excel, source, 2, merged, 150);

  EXPECT_EQ(merged.Cells(150, 1).Value(), CellValue::number(7));
  EXPECT_EQ(merged.Cells(150, 2).Value(), CellValue::text("00123"));
  EXPECT_EQ(merged.Cells(150, 2).NumberFormat(), "@");
  EXPECT_EQ(merged.Cells(150, 3).Value(), CellValue::text("0012"));
  EXPECT_EQ(merged.Cells(150, 3).NumberFormat(), "General");
  EXPECT_EQ(merged.Cells(150, 4).Value(), CellValue::text("1,000"));
  EXPECT_TRUE(merged.Cells(150, 5).Value().isEmpty());
  EXPECT_EQ(merged.Cells(150, 6).Value(), CellValue::number(3.5));
  EXPECT_EQ(merged.Cells(150, 7).Value(), CellValue::boolean(true));

  // A row within the first hundred also takes the export's formats.
  复制数据行(excel, source, 2, merged, 3);
  EXPECT_EQ(merged.Cells(3, 3).NumberFormat(), "@");
  EXPECT_EQ(merged.Cells(3, 3).Value(), CellValue::text("0012"));
}

}  // namespace
}  // namespace steps
