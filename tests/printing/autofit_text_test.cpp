// AutoFit against the page renderer: a wrapped cell's fitted row holds exactly the lines the
// renderer draws, and every drawn line fits the cell.

#include <gtest/gtest.h>

#include <QImage>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/printing/cell_text_layouts.h"
#include "platform/printing/font_mapping.h"
#include "platform/printing/sheet_metrics.h"
#include "platform/spreadsheet/model/row_height.h"
#include "platform/spreadsheet/semantics/autofit.h"
#include "platform/spreadsheet/semantics/text_lines.h"
#include "qt_app.h"

namespace printing {
namespace {

struct Case {
  const char* text;
  const char* fontName;
  double size;
  bool bold;
  double columnWidth;  // characters of the default font (宋体 11: 8-pixel digits)
  std::vector<std::string> lines;
};

// 宋体 12: half-width characters 6 pt, full-width 12 pt; 宋体 10: 5.25 and 9.75 pt. A column of
// 8 characters is 69 pixels (51.75 pt) and leaves 49.75 pt for text; 10 characters 61.75 pt;
// 17.5 characters 106.75 pt; 18 characters 109.75 pt.
const std::vector<Case> kCases = {
    {"A02货架/收银台货架", "宋体", 12, false, 8, {"A02货架/", "收银台货", "架"}},
    {"A02货架/收银台货架", "宋体", 12, true, 8, {"A02货架/", "收银台货", "架"}},
    {"A02货架/收银台货架", "宋体", 12, false, 10, {"A02货架/收", "银台货架"}},
    {"统一老坛酸菜牛肉面", "宋体", 12, false, 18, {"统一老坛酸菜牛肉面"}},
    {"统一老坛酸菜牛肉面", "宋体", 12, false, 17.5, {"统一老坛酸菜牛肉", "面"}},
    {"Coca Cola 330ml 罐装", "宋体", 12, false, 10, {"Coca Cola", "330ml 罐装"}},
    {"第一行\n第二行很长很长的文字",
     "宋体",
     12,
     false,
     8,
     {"第一行", "第二行很", "长很长的", "文字"}},
    {"规格\n\n500g", "宋体", 12, false, 8, {"规格", "", "500g"}},
    {"6901028075831ABCDEFG", "宋体", 10, false, 8, {"690102807", "5831ABCDE", "FG"}},
    {"商品名称（大包装），备注", "宋体", 12, false, 8, {"商品名称", "（大包", "装），备", "注"}},
    {"1/2箱 装", "宋体", 12, false, 3, {"1/2", "箱", "装"}},
    {"Fresh milk 1L", "Arial", 10, false, 8, {"Fresh", "milk 1L"}},
    {"WWW MMM 宽字母", "宋体", 12, true, 8, {"WWW MMM", "宽字母"}},
};

class AutoFitAgainstRenderer : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
};

TEST_P(AutoFitAgainstRenderer, FittedRowHoldsExactlyTheDrawnLines) {
  const Case& c = GetParam();
  using namespace spreadsheet;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet("表");
  Style style;
  style.font.name = c.fontName;
  style.font.size = c.size;
  style.font.bold = c.bold;
  style.wrapText = true;
  const StyleId id = book.styles().intern(style);
  sheet.setValue(1, 1, CellValue::text(c.text));
  sheet.setStyle(1, 1, id);
  sheet.column(1).width = c.columnWidth;

  sheetapp::autoFitRows(book, sheet, 1, 1);
  const double height = sheet.rowInfo(1).height.value_or(0);
  EXPECT_DOUBLE_EQ(height, c.lines.size() * fontLineHeight(style.font)) << c.text;

  // The renderer's layout of the cell, on a 300-dpi device, its unit one point of paper.
  QImage device(10, 10, QImage::Format_RGB32);
  device.setDotsPerMeterX(11811);
  device.setDotsPerMeterY(11811);
  const SheetMetrics metrics(sheetapp::WorkbookView(book).sheet(0), 1, 1);
  const double wrapWidth = metrics.columnWidth(1) - 2 * sheetapp::kCellTextPadding;
  CellTextLayouts layouts;
  const LaidOutText& laid =
      layouts.get(paperFont(style.font, device), style.font, id, QString::fromUtf8(c.text),
                  wrapWidth, CellTextLayouts::LineAlign::Center, &device);
  ASSERT_EQ(laid.layout->lineCount(), static_cast<int>(c.lines.size())) << c.text;
  for (int i = 0; i < laid.layout->lineCount(); ++i) {
    const QTextLine line = laid.layout->lineAt(i);
    QString drawn = laid.layout->text().mid(line.textStart(), line.textLength());
    EXPECT_EQ(drawn.remove(QChar::LineSeparator).toStdString(), c.lines[i]) << c.text;
    const double drawnWidth = line.naturalTextWidth() * laid.lineScales[i];
    EXPECT_GE(line.x(), 0) << c.text;
    EXPECT_LE(line.x() + drawnWidth, wrapWidth + 0.01) << c.text << " line " << i;
  }
  EXPECT_LE(laid.size.height(), height + 1e-6) << c.text;  // the row shows every line
  EXPECT_LE(laid.size.width(), wrapWidth + 0.01) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, AutoFitAgainstRenderer, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace printing
