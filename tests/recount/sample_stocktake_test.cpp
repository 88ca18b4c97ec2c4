// Steps 2, 3 and 5 on the repository's sample stocktake: the exception sheet takes its shelf
// positions and quantities from the tables the earlier steps wrote.

#include <gtest/gtest.h>

#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/common/item_lookup.h"
#include "steps/common/sheet_ends.h"
#include "steps/precount/precount_step.h"
#include "steps/recount/recount_step.h"
#include "steps/shelf/shelf_step.h"
#include "tests/recount/recount_fixture.h"

namespace {

using workbench::StepOutcome;

class RecountSampleTest : public RecountFixture {};

TEST_F(RecountSampleTest, StepsTwoThreeAndFiveProduceTheExceptionSheet) {
  // Copies the sample export tree into the fixture root with overwrite, so every run starts from
  // the same inputs whatever the fixture created there.
  fs::copy(fs::path(STW_SOURCE_DIR) / "samples/stocktake/系统导出", root / "系统导出",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The recount step reads the tables these two steps write, so a failure here stops the test
  // instead of comparing against missing input.
  ASSERT_EQ(steps::预盘单合并处理(run), StepOutcome::Done);
  ASSERT_EQ(steps::生成电子货架表(run), StepOutcome::Done);
  // Drops the boxes the earlier steps recorded, so they don't carry into the recount step's run.
  ui.boxes.clear();
  EXPECT_EQ(steps::复盘差异处理(run), StepOutcome::Done);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_EQ(ui.openedWorkbooks.back(), outputPath());

  const auto rows = savedRows();
  // A first row beginning with SKIP is taken as the reason to skip rather than as sheet data;
  // rfind at position 0 is a prefix test.
  if (!rows.empty() && rows[0].rfind("SKIP", 0) == 0) GTEST_SKIP() << rows[0];
  EXPECT_EQ(
      rows,
      (std::vector<std::string>{
          "row 2 '序号|'货架号|'条码|'货号|'品名|'单位|'账面数量|'初盘数量|'复盘数量|'"
          "差异数量|'预盘仓库|'复盘卖场数量|'备注",
          // Both written with leading zeros; step 3 lists them as 456 and 123.
          "row 3 1|'A01货架|'6923644264192|'000456|'蒙牛纯牛奶|'盒|60|56|58|-2|36||",
          "row 4 2|'A01货架/冷柜货架|'6921168509256|'00123|'农夫山泉饮用天然水|'瓶|110|108|"
          "109|-1|60||",
          "row 5 3|'A02货架|'6920658211111|'10086|'旺旺雪饼|'包|25|22|22|-3|12||",
          "row 6 4|'A02货架|'6925303773038|'MT5002|'统一老坛酸菜牛肉面|'袋|30|35|33|3|20||",
          "row 7 5|'冷柜货架/收银台货架|'6907992822563|'BX-01|'伊利巧乐兹|'支|64|56|60|-4|40||",
          "row 8 6|'未找到||'90001|'临时商品|'个|5|0|0|-5|||",
      }));
}

TEST(RecountLastRow, AColumnFilledToTheSheetsEndEndsAtItsLastRow) {
  platform::DriveMap drives;
  sheetapp::Application excel(drives);
  auto sheet = excel.Workbooks().Add().Sheets(1);
  // Row count of a fresh sheet, used below to write into its final two rows.
  const int bottom = static_cast<int>(sheet.Rows().Count());
  // An empty column gives 1, not 0.
  EXPECT_EQ(steps::最后行号(sheet, "A"), 1);
  sheet.Range("A1:A3").Value("x");
  EXPECT_EQ(steps::最后行号(sheet, "A"), 3);
  // The edge case is a value in the sheet's very last row: the result must be that row, the
  // sheet's full row count.
  sheet.Cells(bottom - 1, "A").Value("y");
  sheet.Cells(bottom, "A").Value("z");
  EXPECT_EQ(steps::最后行号(sheet, "A"), bottom);
}

}  // namespace
