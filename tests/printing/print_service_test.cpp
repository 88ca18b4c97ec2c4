#include "platform/printing/qt_print_service.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "page_image.h"
#include "pdf_probe.h"
#include "platform/error.h"
#include "platform/printing/sheet_printout.h"
#include "platform/printing/text_printing.h"
#include "print_fixtures.h"
#include "qt_app.h"

namespace printing {
namespace {

using testing::ensureQtApplication;

class PdfDir : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureQtApplication();
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.filePath(QStringLiteral("打印输出"));
    qputenv(kPdfDirVariable, folder_.toUtf8());
  }
  void TearDown() override { qunsetenv(kPdfDirVariable); }
  QStringList pdfs() const {
    return QDir(folder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  }
  QTemporaryDir dir_;
  QString folder_;
};

TEST(PrintOut, WithoutAPrinterFailsWithAClearError) {
  ensureQtApplication();
  spreadsheet::WorkbookModel book = testing::makePrintSheet(5);
  QtPrintService service([] { return PrintDestination::printer(QPrinterInfo()); });
  try {
    service.printSheet(book, 0, "1、店铺初盘-复查打印表.xls");
    FAIL() << "printing without a printer succeeded";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::error_number::kPrinterError);
    EXPECT_NE(e.description().find("未找到默认打印机"), std::string::npos) << e.description();
  }
  // The same through the environment, on a machine that has no printer.
  qunsetenv(kPdfDirVariable);
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  QtPrintService fromEnvironment;
  EXPECT_THROW(fromEnvironment.printSheet(book, 0, "x.xls"), platform::Error);
  EXPECT_THROW(printText({QStringLiteral("line")}, QFont(QStringLiteral("Courier New"), 10),
                         QStringLiteral("使用说明")),
               platform::Error);
}

TEST_F(PdfDir, EveryJobIsOnePdfWithTitleRowsAndFootersOnEveryPage) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(200);
  QtPrintService service;
  service.printSheet(book, 0, "1、店铺初盘-复查打印表.xls");
  service.printSheet(book, 0, "1、店铺初盘-复查打印表.xls");
  // A job name cannot lead the file out of the folder.
  service.printSheet(book, 0, "../../逃逸.xls");
  ASSERT_EQ(pdfs().size(), 3u) << pdfs().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(pdfs()[0].startsWith(QStringLiteral("1、店铺初盘-复查打印表.xls_")));
  EXPECT_TRUE(pdfs()[1].endsWith(QStringLiteral("_2.pdf")) || pdfs()[0] != pdfs()[1]);
  EXPECT_EQ(service.lastOutputFile(), QDir(folder_).filePath(pdfs()[2]));
  EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

  if (!testing::havePoppler()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  const QString pdf = QDir(folder_).filePath(pdfs()[0]);
  ASSERT_EQ(testing::pdfPageCount(pdf), 4);
  for (int page = 1; page <= 4; ++page) {
    const QString text = testing::pdfPageText(pdf, page);
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("生成盘点表（初盘）复查表"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("列11"))) << "header, page " << page;
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("复查人:"))) << page;
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("第 %1 页共4页").arg(page)))
        << text.toStdString();
    EXPECT_TRUE(testing::containsText(text, QStringLiteral("日期:2025-09-25"))) << page;
  }
  // Row 64 ends the first page; row 65 begins the second.
  EXPECT_TRUE(testing::pdfPageText(pdf, 1).contains(QStringLiteral("商品名称64")));
  EXPECT_FALSE(testing::pdfPageText(pdf, 1).contains(QStringLiteral("商品名称65")));
  EXPECT_TRUE(testing::pdfPageText(pdf, 2).contains(QStringLiteral("商品名称65")));
}

// Searching or copying the PDF finds the ideographs that were drawn, in both Chinese faces and
// in bold, although each face draws some radicals with the same glyphs (生 ⽣, 页 ⻚, 食 ⻝).
TEST_F(PdfDir, TheTextLayerHoldsTheIdeographsThatWereDrawn) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(3);
  spreadsheet::SheetModel& sheet = book.sheet(0);
  sheet.column(3).width = 30;  // each name on one line
  const QString names[] = {QStringLiteral("统一老坛酸菜牛肉面"), QStringLiteral("生日蛋糕人食用"),
                           QStringLiteral("香山水火土金")};
  spreadsheet::Style sans = book.styles().get(sheet.styleAt(3, 3));
  sans.font.name = "黑体";
  const spreadsheet::StyleId sansId = book.styles().intern(sans);
  for (int i = 0; i < 3; ++i) {
    sheet.setValue(3 + i, 3, spreadsheet::CellValue::text(names[i].toStdString()));
    if (i == 1) sheet.setStyle(3 + i, 3, sansId);
  }
  QtPrintService service;
  service.printSheet(book, 0, "自查表.xls");
  if (!testing::havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
  const QString text = testing::pdfPageText(service.lastOutputFile(), 1);
  EXPECT_EQ(testing::radicalsIn(text), QString()) << text.toStdString();
  for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("生成盘点表"))) << "bold title";
  EXPECT_TRUE(text.contains(QStringLiteral("第 1 页共1页"))) << "footer";
}

// The height pdftotext gives the first word of the PDF's first page that starts with `word`.
double wordHeight(const QString& pdf, const QString& word) {
  static const QRegularExpression box(QStringLiteral(
      R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
  const QString html = testing::runTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                         QStringLiteral("1"), pdf, QStringLiteral("-")});
  for (auto it = box.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(3).startsWith(word)) return m.captured(2).toDouble() - m.captured(1).toDouble();
  }
  return 0;
}

// On a page fitted to one page wide the footers shrink with the sheet, as the application
// prints them, unless the sheet's set-up keeps them at full size.
TEST_F(PdfDir, FootersTakeThePrintScaleUnlessTheSetUpSaysOtherwise) {
  spreadsheet::WorkbookModel book = testing::makePrintSheet(5, 11, 20);
  const double scale = SheetPrintout(book, 0, QStringLiteral("x.xls")).layout().scale;
  ASSERT_LT(scale, 0.7);
  QtPrintService service;
  service.printSheet(book, 0, "scaled.xls");
  const QString scaled = service.lastOutputFile();
  book.sheet(0).pageSetup().scaleHeaderFooterWithSheet = false;
  service.printSheet(book, 0, "full.xls");
  if (!testing::havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
  const double full = wordHeight(service.lastOutputFile(), QStringLiteral("复查人"));
  ASSERT_GT(full, 8.0);
  EXPECT_NEAR(wordHeight(scaled, QStringLiteral("复查人")) / full, scale, 0.02);
}

TEST_F(PdfDir, NothingToPrintLeavesNoFile) {
  spreadsheet::WorkbookModel book;
  book.addSheet("Sheet1");
  QtPrintService service;
  EXPECT_THROW(service.printSheet(book, 0, "空.xls"), platform::Error);
  EXPECT_THROW(service.printSheet(book, 3, "空.xls"), platform::Error);
  EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(PdfDir, TextPrintingPaginatesTheManual) {
  QStringList lines;
  for (int i = 1; i <= 150; ++i) lines << QStringLiteral("  |第%1行 生成 页 manual line|").arg(i);
  printText(lines, QFont(QStringLiteral("Courier New"), 10), QStringLiteral("使用说明"));
  ASSERT_EQ(pdfs().size(), 1u);
  if (!testing::havePoppler()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  const QString pdf = QDir(folder_).filePath(pdfs()[0]);
  const int pages = testing::pdfPageCount(pdf);
  EXPECT_GE(pages, 2);
  QString all;
  for (int p = 1; p <= pages; ++p) all += testing::pdfPageText(pdf, p);
  for (int i : {1, 75, 150})
    EXPECT_TRUE(testing::containsText(all, QStringLiteral("第%1行 生成 页").arg(i))) << i;
  EXPECT_EQ(testing::radicalsIn(all), QString());
}

// The manual's boxes print on the screen's column grid: a Chinese character takes two Latin
// columns, so the right-hand bars stand one above the other.
TEST_F(PdfDir, TheManualsBoxesLineUpOnPaper) {
  const QStringList box = {
      QStringLiteral("  +--------------------+"), QStringLiteral("  | 操作步骤：         |"),
      QStringLiteral("  | 1.点击自查处理按钮 |"), QStringLiteral("  | Latin only line    |"),
      QStringLiteral("  +--------------------+")};
  printText(box, QFont(QStringLiteral("Courier New"), 10), QStringLiteral("使用说明"));
  ASSERT_EQ(pdfs().size(), 1u);
  if (!testing::havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
  static const QRegularExpression bar(
      QStringLiteral(R"re(xMax="([\d.]+)" yMax="([\d.]+)">\|</word>)re"));
  const QString html = testing::runTool(
      QStringLiteral("pdftotext"),
      {QStringLiteral("-bbox"), QDir(folder_).filePath(pdfs()[0]), QStringLiteral("-")});
  std::map<QString, double> rightBarOfLine;  // by the line's baseline
  for (auto it = bar.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    double& right = rightBarOfLine[m.captured(2)];
    right = std::max(right, m.captured(1).toDouble());
  }
  ASSERT_EQ(rightBarOfLine.size(), 3u) << html.toStdString();
  for (const auto& [line, x] : rightBarOfLine)
    EXPECT_NEAR(x, rightBarOfLine.begin()->second, 0.2) << line.toStdString();
}

// The painted page, read back pixel by pixel: fills where the cells are, black text and
// borders, nothing outside the margins but the footer.
TEST(SheetPrintout, PaintsFillsWhereTheLayoutPutsTheCells) {
  ensureQtApplication();
  spreadsheet::WorkbookModel book = testing::makePrintSheet(100);
  const SheetPrintout printout(book, 0, QStringLiteral("x.xls"));
  ASSERT_EQ(printout.pageCount(), 2);
  const double dpi = 150;
  // The second page: title rows, then rows 72 on.
  const QImage image = testing::paintedPage(printout, 1, dpi);
  const auto& page = printout.layout().pages[1];
  const double s = printout.layout().scale;
  auto pixelAt = [&](double xPoints, double yPoints) {
    return image.pixelColor(qRound((page.origin.x() + xPoints * s) * dpi / 72),
                            qRound((page.origin.y() + yPoints * s) * dpi / 72));
  };
  // Near the left edge of a cell, clear of its centred text.
  EXPECT_EQ(pixelAt(3, 3), QColor(204, 204, 204));                // title fill
  EXPECT_EQ(pixelAt(3, 30 + 3), QColor(255, 192, 0));             // header fill
  const int firstBody = page.firstRow;                            // odd rows are blue
  const double bodyTop = 43.5 + (firstBody % 2 == 1 ? 0 : 13.5);  // first odd row
  EXPECT_EQ(pixelAt(3, bodyTop + 4), QColor(173, 216, 230));
  EXPECT_EQ(pixelAt(3, bodyTop + 13.5 + 4), QColor(Qt::white));  // the even row after it
  EXPECT_EQ(pixelAt(-5, 20), QColor(Qt::white));                 // margin
}

}  // namespace
}  // namespace printing
