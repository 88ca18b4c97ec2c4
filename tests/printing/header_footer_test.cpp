/*
 * Checks that expandHeaderFooter turns header and footer codes into runs, each with its own font
 * name, size, bold and italic, filling in page, page count, date, time, sheet and file name from a
 * HeaderFooterContext, and that plainText joins the runs.
 */
#include "platform/printing/header_footer.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

const char* kCenterFooter =
    "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";

TEST(HeaderFooter, ExpandsTheSheetsFootersPerPage) {
  HeaderFooterContext context;
  context.page = 2;
  context.pages = 5;
  context.now = QDateTime(QDate(2025, 9, 25), QTime(14, 30));
  context.sheetName = QStringLiteral("复查表");
  context.fileName = QStringLiteral("1、店铺初盘-复查打印表.xls");

  // Each font switch starts a run, so the five runs alternate between the two fonts, with &P
  // giving 2 and &N giving 5.
  const auto center = expandHeaderFooter(kCenterFooter, context);
  EXPECT_EQ(plainText(center), QStringLiteral("第 2 页共5页"));
  ASSERT_EQ(center.size(), 5u);
  EXPECT_EQ(center[0].fontName, QStringLiteral("宋体"));
  EXPECT_EQ(center[1].text, QStringLiteral(" 2 "));
  EXPECT_EQ(center[1].fontName, QStringLiteral("Arial"));
  EXPECT_FALSE(center[1].bold);

  // && gives one ampersand, &K with its colour, &G and &L add no text, and a lone trailing & stays
  // as written.
  const struct {
    const char* code;
    const char* text;
  } cases[] = {
      {"&\"宋体,常规\"制表人:", "制表人:"},
      {"&\"宋体,常规\"复查人:", "复查人:"},
      {"&\"宋体,常规\"日期:2025-09-25", "日期:2025-09-25"},
      {"A && B", "A & B"},
      {"&D &T", "2025/9/25 14:30"},
      {"&A / &F", "复查表 / 1、店铺初盘-复查打印表.xls"},
      {"&KFF0000红&G&L", "红"},
      {"trailing &", "trailing &"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plainText(expandHeaderFooter(c.code, context)), QString::fromUtf8(c.text)) << c.code;
  }
}

TEST(HeaderFooter, FontSwitchesSizeAndToggles) {
  // Runs begin at a font switch or a toggle; 常规 clears bold and italic for C.
  const auto runs = expandHeaderFooter("&\"黑体,加粗 倾斜\"&14A&BB&\"-,常规\"C", {});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].fontName, QStringLiteral("黑体"));
  EXPECT_TRUE(runs[0].bold);
  EXPECT_TRUE(runs[0].italic);
  EXPECT_EQ(runs[0].size, 14);
  EXPECT_FALSE(runs[1].bold);                           // &B toggles
  EXPECT_EQ(runs[2].fontName, QStringLiteral("黑体"));  // "-" keeps the font
  EXPECT_FALSE(runs[2].italic);
}

}  // namespace
}  // namespace printing
