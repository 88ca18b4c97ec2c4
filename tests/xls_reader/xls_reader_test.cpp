// Reading .xls files written by independent tools: python3-xlwt and LibreOffice (BIFF8),
// Gnumeric and a hand-assembled file (BIFF5 with 8-bit code pages).

#include <gtest/gtest.h>

#include <cstdio>

#include "fixture_files.h"
#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"

namespace spreadsheet {
namespace {

using xls_reader_test::fixtureBytes;

WorkbookModel readFixture(const std::string& name) {
  return xls::readXls(fixtureBytes(name), name);
}

const Style& styleAt(const WorkbookModel& book, const SheetModel& sheet, const std::string& a1) {
  const CellRef ref = parseCellRef(a1);
  return book.styles().get(sheet.styleAt(ref.row, ref.col));
}

const CellValue& valueAt(const SheetModel& sheet, const std::string& a1) {
  const CellRef ref = parseCellRef(a1);
  return sheet.value(ref.row, ref.col);
}

// The text the fixture script writes into row i of the "Strings" sheet.
std::string xlwtLongText(int i) {
  char head[64];
  std::snprintf(head, sizeof head, "第%04d行商品名称说明", i);
  std::string text = head + std::string(i % 40, 'x');
  for (int k = 0; k < i % 7; ++k) text += "长";
  return text;
}

TEST(XlsReaderXlwt, ReadsValuesOfEveryCellType) {
  const WorkbookModel book = readFixture("xlwt_styles.xls");
  ASSERT_EQ(book.sheetCount(), 2);
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(sheet.name(), "商品");
  EXPECT_EQ(book.sheet(1).name(), "Strings");
  EXPECT_EQ(book.format(), FileFormat::Xls);

  EXPECT_EQ(valueAt(sheet, "A1"), CellValue::text("门店盘点表"));
  EXPECT_EQ(valueAt(sheet, "B2"), CellValue::text("品名"));
  EXPECT_EQ(valueAt(sheet, "A3"), CellValue::text("000123"));  // text keeps its zeros
  EXPECT_EQ(valueAt(sheet, "B3"), CellValue::text("矿泉水 550ml"));
  EXPECT_EQ(valueAt(sheet, "C3"), CellValue::number(24));    // RK integer
  EXPECT_EQ(valueAt(sheet, "D3"), CellValue::number(37.5));  // RK float
  EXPECT_EQ(valueAt(sheet, "C4"), CellValue::number(-0.125));
  EXPECT_EQ(valueAt(sheet, "D4"), CellValue::number(123456789012.0));  // NUMBER
  EXPECT_EQ(valueAt(sheet, "D5"), CellValue::number(1e-300));
  EXPECT_EQ(valueAt(sheet, "A5"), CellValue::boolean(true));
  EXPECT_EQ(valueAt(sheet, "B5"), CellValue::boolean(false));
  EXPECT_TRUE(valueAt(sheet, "B4").isEmpty());
  EXPECT_EQ(sheet.lastRowWithValue(1), 5);
}

TEST(XlsReaderXlwt, ReadsFontsFillsBordersAndAlignment) {
  const WorkbookModel book = readFixture("xlwt_styles.xls");
  const SheetModel& sheet = book.sheet(0);

  const Style& title = styleAt(book, sheet, "A1");
  EXPECT_EQ(title.font.name, "宋体");
  EXPECT_DOUBLE_EQ(title.font.size, 16);
  EXPECT_TRUE(title.font.bold);
  EXPECT_EQ(title.font.color, (Rgb{255, 0, 0}));
  EXPECT_EQ(title.horizontal, HorizontalAlignment::Center);
  EXPECT_EQ(title.vertical, VerticalAlignment::Center);
  EXPECT_FALSE(title.fill);

  const Style& header = styleAt(book, sheet, "C2");
  EXPECT_EQ(header.font.name, "Arial");
  EXPECT_DOUBLE_EQ(header.font.size, 10);
  EXPECT_TRUE(header.font.bold && header.font.italic && header.font.underline);
  EXPECT_FALSE(header.font.color);             // automatic
  EXPECT_EQ(header.fill, (Rgb{255, 204, 0}));  // default palette entry 0x33
  EXPECT_EQ(header.borders.left.style, BorderStyle::Thin);
  EXPECT_EQ(header.borders.right.style, BorderStyle::Medium);
  EXPECT_EQ(header.borders.top.style, BorderStyle::Thin);
  EXPECT_EQ(header.borders.bottom.style, BorderStyle::Double);
  EXPECT_EQ(header.horizontal, HorizontalAlignment::Left);
  EXPECT_EQ(header.vertical, VerticalAlignment::Top);
  EXPECT_TRUE(header.wrapText);

  // A palette entry the file redefines, on a value and on blank cells that keep it.
  for (const char* a1 : {"B3", "C6", "D6"}) {
    const Style& blue = styleAt(book, sheet, a1);
    EXPECT_EQ(blue.fill, (Rgb{173, 216, 230})) << a1;
    EXPECT_EQ(blue.font.color, (Rgb{0, 0, 255})) << a1;
  }
  EXPECT_EQ(styleAt(book, sheet, "A4").borders, Borders{});
  // Cells without a format of their own share the default style.
  EXPECT_EQ(sheet.styleAt(4, 1), 0u);
  EXPECT_EQ(book.styles().defaultStyle().font.name, "Arial");
}

TEST(XlsReaderXlwt, ReadsNumberFormatsWidthsHeightsAndMerges) {
  const WorkbookModel book = readFixture("xlwt_styles.xls");
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(styleAt(book, sheet, "A3").numberFormat, "@");
  EXPECT_EQ(styleAt(book, sheet, "C3").numberFormat, "0");
  EXPECT_EQ(styleAt(book, sheet, "D3").numberFormat, "0.00");
  EXPECT_EQ(styleAt(book, sheet, "C5").numberFormat, "yyyy-mm-dd");
  EXPECT_EQ(styleAt(book, sheet, "A4").numberFormat, "General");

  // 12 and 30 characters with padding, as the application shows them.
  ASSERT_TRUE(sheet.findColumn(1) && sheet.findColumn(1)->width);
  EXPECT_DOUBLE_EQ(*sheet.findColumn(1)->width, 11.29);
  EXPECT_DOUBLE_EQ(*sheet.findColumn(2)->width, 29.29);
  EXPECT_EQ(sheet.findColumn(3), nullptr);
  ASSERT_TRUE(sheet.findRowInfo(2) && sheet.findRowInfo(2)->height);
  EXPECT_DOUBLE_EQ(*sheet.findRowInfo(2)->height, 30);
  EXPECT_TRUE(!sheet.findRowInfo(3) || !sheet.findRowInfo(3)->height);
  EXPECT_DOUBLE_EQ(sheet.defaultRowHeight(), 12.75);

  ASSERT_EQ(sheet.merges().size(), 1u);
  EXPECT_EQ(sheet.merges()[0], parseRange("A1:D1", 65536, 256));
}

TEST(XlsReaderXlwt, ReadsSharedStringsSplitAcrossContinueRecords) {
  // About 29 KB of strings: the table runs over three CONTINUE records, some strings cut
  // in the middle of their characters.
  const WorkbookModel book = readFixture("xlwt_styles.xls");
  const SheetModel& sheet = book.sheet(1);
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(sheet.value(i + 1, 1), CellValue::text(xlwtLongText(i))) << "row " << i + 1;
    ASSERT_EQ(sheet.value(i + 1, 2), CellValue::number(i * 3)) << "row " << i + 1;
  }
  EXPECT_EQ(sheet.lastRow(), 400);
}

TEST(XlsReaderLibreOffice, ReadsBiff8ValuesCachedFormulaResultsAndFormats) {
  const WorkbookModel book = readFixture("lo_biff8.xls");
  ASSERT_EQ(book.sheetCount(), 2);
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(sheet.name(), "盘点差异");
  EXPECT_EQ(book.sheet(1).name(), "第二页");
  EXPECT_EQ(book.sheet(1).value(1, 1), CellValue::text("备注"));

  EXPECT_EQ(valueAt(sheet, "A2"), CellValue::text("6901234567890"));
  EXPECT_EQ(valueAt(sheet, "B2"), CellValue::text("康师傅红烧牛肉面"));
  EXPECT_EQ(valueAt(sheet, "C2"), CellValue::number(-3));
  EXPECT_EQ(valueAt(sheet, "C3"), CellValue::number(2.5));
  // Formulas: the results the writer cached.
  EXPECT_EQ(valueAt(sheet, "D2"), CellValue::number(-6));
  EXPECT_EQ(valueAt(sheet, "D3"), CellValue::text("康师傅红烧牛肉面（袋）"));
  EXPECT_EQ(valueAt(sheet, "D4"), CellValue::boolean(true));
  EXPECT_EQ(valueAt(sheet, "D5"), CellValue::error(ErrorCode::Div0));
  EXPECT_EQ(valueAt(sheet, "D6"), CellValue::text(""));

  const Style& a1 = styleAt(book, sheet, "A1");
  EXPECT_EQ(a1.font.name, "宋体");
  EXPECT_TRUE(a1.font.bold);
  EXPECT_DOUBLE_EQ(a1.font.size, 12);
  EXPECT_EQ(styleAt(book, sheet, "B1").fill, (Rgb{255, 165, 0}));
  EXPECT_EQ(sheet.merges(), std::vector<CellRange>{parseRange("E1:F2", 65536, 256)});
  ASSERT_TRUE(sheet.findRowInfo(3) && sheet.findRowInfo(3)->height);
  EXPECT_DOUBLE_EQ(*sheet.findRowInfo(3)->height, 30);
  ASSERT_TRUE(sheet.findColumn(2) && sheet.findColumn(2)->width);
  EXPECT_NEAR(*sheet.findColumn(2)->width, 25, 1);
}

TEST(XlsReaderBiff5, DecodesGnumericStringsInCodePage1252) {
  const WorkbookModel book = readFixture("gnumeric_biff5.xls");
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(sheet.name(), "Liste");
  EXPECT_EQ(valueAt(sheet, "A1"), CellValue::text("Café crème"));
  EXPECT_EQ(valueAt(sheet, "B1"), CellValue::text("Größe"));
  EXPECT_EQ(valueAt(sheet, "A2"), CellValue::number(42));
  EXPECT_EQ(valueAt(sheet, "B2"), CellValue::number(0.25));
  EXPECT_EQ(valueAt(sheet, "C2"), CellValue::number(84));
  EXPECT_EQ(valueAt(sheet, "C3"), CellValue::text("Café crème!"));  // STRING after FORMULA
  EXPECT_EQ(valueAt(sheet, "A4"), CellValue::text("naïve"));

  const Style& a1 = styleAt(book, sheet, "A1");
  EXPECT_EQ(a1.font.name, "Arial");
  EXPECT_TRUE(a1.font.bold);
  EXPECT_DOUBLE_EQ(a1.font.size, 14);
  EXPECT_EQ(styleAt(book, sheet, "B1").fill, (Rgb{255, 0, 0}));
  EXPECT_EQ(sheet.merges(), std::vector<CellRange>{parseRange("A4:B4", 65536, 256)});
  ASSERT_TRUE(sheet.findColumn(1) && sheet.findColumn(1)->width);
  EXPECT_NEAR(*sheet.findColumn(1)->width, 20, 1);
}

TEST(XlsReaderBiff5, DecodesChineseTextInCodePage936) {
  const WorkbookModel book = readFixture("handmade_biff5_gbk.xls");
  ASSERT_EQ(book.sheetCount(), 1);
  const SheetModel& sheet = book.sheet(0);
  EXPECT_EQ(sheet.name(), "商品");
  EXPECT_EQ(valueAt(sheet, "A1"), CellValue::text("货号"));
  EXPECT_EQ(valueAt(sheet, "B1"), CellValue::text("康师傅红烧牛肉面"));
  EXPECT_EQ(valueAt(sheet, "A2"), CellValue::text("MT5001"));
  EXPECT_EQ(valueAt(sheet, "B2"), CellValue::number(7));
  EXPECT_EQ(valueAt(sheet, "B3"), CellValue::number(2.5));

  // The BIFF5 XF layout: font index 5 (the fifth FONT), a custom format, a solid fill.
  const Style& header = styleAt(book, sheet, "B1");
  EXPECT_EQ(header.font.name, "黑体");
  EXPECT_TRUE(header.font.bold);
  EXPECT_DOUBLE_EQ(header.font.size, 14);
  EXPECT_EQ(header.numberFormat, "0.000");
  EXPECT_EQ(header.horizontal, HorizontalAlignment::Center);
  EXPECT_EQ(header.fill, (Rgb{255, 255, 0}));
  EXPECT_EQ(styleAt(book, sheet, "A2").font.name, "宋体");
  EXPECT_DOUBLE_EQ(*sheet.findColumn(2)->width, 19.29);
}

TEST(XlsReaderCompoundFile, FollowsFatSectorsListedInADifatSector) {
  // 110 FAT sectors: the 110th is listed in a DIFAT sector, not in the header.
  const WorkbookModel viaDifat = readFixture("handmade_difat.xls");
  const WorkbookModel plain = readFixture("handmade_biff5_gbk.xls");
  ASSERT_EQ(viaDifat.sheetCount(), 1);
  EXPECT_EQ(viaDifat.sheet(0).name(), "商品");
  for (const char* a1 : {"A1", "B1", "A2", "B2", "B3"}) {
    EXPECT_EQ(valueAt(viaDifat.sheet(0), a1), valueAt(plain.sheet(0), a1)) << a1;
  }
}

// What real-world writers put and other readers still read: a text counted past the end of
// its record, an empty text without its flags byte, formulas and their text results under
// the ids of older BIFF versions, shared strings switching between 8-bit and UTF-16 text
// across CONTINUE records.
TEST(XlsReaderLenient, RecoversWhatOtherReadersRecover) {
  const WorkbookModel book = readFixture("handmade_lenient_biff8.xls");
  const SheetModel& s = book.sheet(0);
  EXPECT_EQ(s.name(), "商品");
  EXPECT_EQ(valueAt(s, "A1"), CellValue::text("ABC商品"));
  EXPECT_EQ(valueAt(s, "B1"), CellValue::text("盘点数据"));
  EXPECT_EQ(valueAt(s, "A2"), CellValue::text("政府报表"));
  EXPECT_EQ(valueAt(s, "B2"), CellValue::text("MT5001"));
  EXPECT_EQ(valueAt(s, "C2"), CellValue::text(""));
  EXPECT_EQ(valueAt(s, "A3"), CellValue::number(42));
  EXPECT_EQ(valueAt(s, "B3"), CellValue::text("结果"));
  EXPECT_EQ(valueAt(s, "C3"), CellValue::number(1.5));
}

}  // namespace
}  // namespace spreadsheet
