// Step 4 answered Yes: the review sheet printed (into PDF files here), then closed.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/printing/qt_print_service.h"
#include "tests/printing/pdf_probe.h"
#include "tests/printing/qt_app.h"
#include "tests/variance/variance_fixture.h"

namespace {

using printing::PrintDestination;
using printing::QtPrintService;
using workbench::MessageAnswer;
using workbench::MessageIcon;
using workbench::StepOutcome;

// Sends each print job as PDF files into a temporary folder and answers Yes to the print question.
class VariancePrintTest : public VarianceFixture {
 protected:
  VariancePrintTest() {
    // A Qt application has to exist before the Qt print service is used.
    printing::testing::ensureQtApplication();
    // The step prints through this pointer. The second test points it at a local service instead.
    platform.printer = &service;
    ui.defaultAnswer = MessageAnswer::Yes;
  }
  // Lists only the .pdf files, sorted by name.
  QStringList pdfs() const {
    return QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  }

  QTemporaryDir pdfFolder;
  // The lambda reads the temporary folder's path at print time. pdfFolder is declared first, so it
  // exists by then.
  QtPrintService service{[this] { return PrintDestination::pdfFolder(pdfFolder.path()); }};
};

// The long report holds 120 items, which gives more than one page.
TEST_F(VariancePrintTest, YesPrintsOnePageWideWithTitleAndHeaderOnEveryPage) {
  placeInputs("report_long.xls");
  EXPECT_EQ(runStep(), StepOutcome::Done);
  EXPECT_TRUE(logged("[INFO] 用户选择立即打印"));
  // After a print the review sheet is closed, not left open for the user.
  EXPECT_TRUE(ui.openedWorkbooks.empty());
  // Two boxes appear: the print question and the notice that the job was sent.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].icon, MessageIcon::Information);
  EXPECT_EQ(ui.boxes[1].title, "打印");
  EXPECT_EQ(ui.boxes[1].text, "打印任务已发送！");
  EXPECT_TRUE(fs::exists(reviewSheet()));
  // 120 item lines plus the final empty line make 121.
  EXPECT_EQ(crlfLines(itemList()).size(), 121u);  // 120 items and the final empty line

  ASSERT_EQ(pdfs().size(), 1);
  const QString pdf = QDir(pdfFolder.path()).filePath(pdfs().front());
  const int pages = printing::testing::pdfPageCount(pdf);
  // At least two pages are needed so that the repeated title and header are really checked.
  ASSERT_GE(pages, 2);
  // Counting pages needs no pdftotext, but reading page text does.
  if (!printing::testing::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  for (int page = 1; page <= pages; ++page) {
    const QString text = printing::testing::pdfPageText(pdf, page);
    // Title and header (down to the last column, so one page wide) on every page.
    EXPECT_TRUE(printing::testing::containsText(text, QStringLiteral("生成盘点表（初盘）复查表")))
        << page;
    EXPECT_TRUE(printing::testing::containsText(text, QStringLiteral("货架号"))) << page;
    EXPECT_TRUE(printing::testing::containsText(text, QStringLiteral("备注"))) << page;
    // The footer reads "page X of N" with this page's number and the page total.
    EXPECT_TRUE(printing::testing::containsText(
        text, QStringLiteral("第 %1 页共%2页").arg(page).arg(pages)))
        << page << text.toStdString();
  }
  // The last item on the last page shows that no rows were dropped.
  const QString last = printing::testing::pdfPageText(pdf, pages);
  EXPECT_TRUE(printing::testing::containsText(last, QStringLiteral("商品120")))
      << last.toStdString();
}

TEST_F(VariancePrintTest, APrinterFailureEndsOnTheFailurePathWithTheSheetSaved) {
  // An empty QPrinterInfo names no printer, so the print fails. This service lives until the end
  // of the test, past runStep().
  QtPrintService noPrinter([] { return PrintDestination::printer(QPrinterInfo()); });
  platform.printer = &noPrinter;
  placeInputs();
  EXPECT_EQ(runStep(), StepOutcome::Failed);
  // The entry that marks a chosen print is expected to be absent here, even though Yes is
  // answered.
  EXPECT_FALSE(logged("[INFO] 用户选择立即打印"));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().icon, MessageIcon::Error);
  // The error box ends with the printer error number after a CR LF.
  EXPECT_NE(ui.boxes.back().text.find("\r\n错误代码: " +
                                      std::to_string(platform::error_number::kPrinterError)),
            std::string::npos);
  EXPECT_EQ(ui.statusText, "处理失败");
  // Both files were saved before the print, so they remain after it fails.
  EXPECT_TRUE(fs::exists(reviewSheet()));
  EXPECT_TRUE(fs::exists(itemList()));
}

}  // namespace
