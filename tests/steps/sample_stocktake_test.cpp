// Steps 2 and 3 on the repository's sample stocktake, whose exports python3-xlwt and
// LibreOffice wrote.

#include <gtest/gtest.h>

#include <map>

#include "platform/spreadsheet/api/sheet_application.h"
#include "steps/precount/precount_step.h"
#include "steps/shelf/shelf_step.h"
#include "tests/steps/step_fixture.h"

namespace {

using spreadsheet::CellValue;

class SampleStocktakeTest : public StepFixture {
 protected:
  SampleStocktakeTest() {
    fs::copy(fs::path(STW_SOURCE_DIR) / "samples/stocktake/系统导出", root / "系统导出",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // Column `keyColumn` -> column `valueColumn` of the first sheet, from `firstRow` on.
  std::map<std::string, CellValue> column(const std::string& path, int firstRow, int keyColumn,
                                          int valueColumn) {
    sheetapp::Application excel(platform.drives);
    auto sheet = excel.Workbooks().Open(path, false, true).Sheets(1);
    std::map<std::string, CellValue> values;
    const int last =
        sheet.Cells(sheet.Rows().Count(), keyColumn).End(sheetapp::XlDirection::xlUp).Row();
    for (int r = firstRow; r <= last; ++r) {
      values[std::string(sheet.Cells(r, keyColumn).Value().asText())] =
          sheet.Cells(r, valueColumn).Value();
    }
    return values;
  }
};

TEST_F(SampleStocktakeTest, StepsTwoAndThreeProduceBothTables) {
  steps::预盘单合并处理(run);
  steps::生成电子货架表(run);
  EXPECT_EQ(countLevel("ERROR"), 0);
  EXPECT_TRUE(logged("[SUCCESS] 预盘单合并汇总完成，文件数量: 3, 商品数量: 13"));
  EXPECT_TRUE(logged("[INFO] 字典中整合了 16 个不同货号"));

  // Warehouse total: summed over the three pre-count sheets, leading zeros kept.
  const auto totals =
      column(rootPath() + "\\处理结果\\预盘单仓库总和\\预盘单仓库总和.xls", 2, 2, 6);
  EXPECT_EQ(totals.at("6901028075831"), CellValue::number(72));
  EXPECT_EQ(totals.at("MT5001"), CellValue::number(36));  // " MT5001 " and "MT5001"
  EXPECT_EQ(totals.at("00789"), CellValue::text("-"));
  EXPECT_EQ(totals.at("200001000000012345"), CellValue::number(15.5));

  // Shelf table: every shelf of an item, numeric item numbers without leading zeros.
  const auto shelves = column(rootPath() + "\\处理结果\\电子货架表.xlsx", 3, 3, 2);
  EXPECT_EQ(shelves.at("6901028075831"), CellValue::text("A01货架/冷柜货架"));
  EXPECT_EQ(shelves.at("123"), CellValue::text("A01货架/冷柜货架"));  // "00123" and 123
  EXPECT_EQ(shelves.at("MT5001"), CellValue::text("B01货架/A02货架"));
  EXPECT_EQ(shelves.at("A-102"), CellValue::text("B01货架/收银台货架"));
  EXPECT_EQ(shelves.at("200001000000012345"), CellValue::text("冷柜货架"));
}

}  // namespace
