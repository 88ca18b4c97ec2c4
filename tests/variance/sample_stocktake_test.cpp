// Steps 2, 3 and 4 on the repository's sample stocktake.

#include <gtest/gtest.h>

#include "steps/precount/precount_step.h"
#include "steps/shelf/shelf_step.h"
#include "tests/variance/variance_fixture.h"

namespace {

// Copies the sample system exports into the stocktake root so that steps 2 and 3 have their
// inputs.
class SampleReviewTest : public VarianceFixture {
 protected:
  SampleReviewTest() {
    fs::copy(fs::path(STW_SOURCE_DIR) / "samples/stocktake/系统导出", root / "系统导出",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
};

// The steps run in order because each one reads what the earlier step wrote. ASSERT stops the test
// at the first step that fails.
TEST_F(SampleReviewTest, ReviewSheetAndItemListFromTheSampleExports) {
  ASSERT_EQ(steps::预盘单合并处理(run), workbench::StepOutcome::Done);
  ASSERT_EQ(steps::生成电子货架表(run), workbench::StepOutcome::Done);
  ASSERT_EQ(runStep(), workbench::StepOutcome::Done);
  EXPECT_EQ(countLevel("ERROR"), 0);
  // 13 rows remain after the bottom two go. The inserted title row makes the 14 rows read back
  // below.
  EXPECT_TRUE(logged("[INFO] 删除底部2行完成，新行数: 13"));

  // Shelf order; 00123 found as 123 on the shelf table, 90001 on no shelf.
  EXPECT_EQ(crlfLines(itemList()),
            (std::vector<std::string>{"000456", "6901028075831", "00123", "10086", "MT5002",
                                      "00789", "30013", "MT5001", "40001", "200001000000012345",
                                      "BX-01", "90001", ""}));
  const auto sheet = readReviewSheet();
  // Skips when host programs can't be started, so xlrd can't read the saved sheet.
  if (sheet.count("SKIP")) GTEST_SKIP() << sheet.at("SKIP");
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(at(sheet, "sheets/0/nrows"), "14");
  EXPECT_EQ(cell(sheet, "B5"), "A01货架/冷柜货架");
  EXPECT_EQ(cell(sheet, "J8"), "-");  // the pre-count total as the summary holds it
  EXPECT_EQ(cell(sheet, "B14"), "未找到");
  // Column A is renumbered from 1 at row 3, so row 14 holds 12.
  EXPECT_EQ(cell(sheet, "A14"), "12.0");
  EXPECT_EQ(cell(sheet, "I14"), "-5.0");
  EXPECT_EQ(cell(sheet, "I14", "fill"), kYellow);
}

}  // namespace
